include(GoogleTest)

# Tests take longer to compile than to run.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-O0>)

if(WIN32)
    # Unoptimised templates can exceed the number of sections in an ordinary object file.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wa,-mbig-obj>)

    # Debian has no MinGW build of GoogleTest, but ships its sources.
    set(INSTALL_GTEST OFF CACHE BOOL "")
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

    set(VANTORIX_CASE_RUNNER ${PROJECT_SOURCE_DIR}/scripts/lib/run-wine-case)
else()
    find_package(GTest REQUIRED)

    set(VANTORIX_CASE_RUNNER ${PROJECT_SOURCE_DIR}/scripts/lib/run-linux-case)
    if(VANTORIX_SANITIZERS)
        # GCC 12's sanitizers cannot place their shadow memory where the kernel randomises more than 28 address bits.
        list(APPEND VANTORIX_CASE_RUNNER setarch --addr-no-randomize)
    endif()
endif()

# vantorix_add_test(<name> SOURCES <file>... [LIBRARIES <target>...]
#                   [WINE_LOCK <resource>] [WINE_SERIAL] [TIMEOUT <seconds>] [ENVIRONMENT <name>=<value>]
#                   [PREFIX <text>])
#
# Builds a GoogleTest program and registers each of its cases as a test, labelled <name>, that runs in a process of
# its own. On Linux every case has its own network and registry. Under Wine all cases share them, so there the cases
# with the same WINE_LOCK (a fixed port, say) take turns, and a WINE_SERIAL case runs while no other does.
# TIMEOUT is the limit for each case; the default is two minutes. PREFIX goes before each case's name, for a program
# that runs cases another one runs too.
function(vantorix_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WINE_SERIAL" "WINE_LOCK;TIMEOUT;ENVIRONMENT;PREFIX" "SOURCES;LIBRARIES")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "vantorix_add_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()

    set(properties LABELS ${name} TIMEOUT ${ARG_TIMEOUT})
    if(ARG_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT ${ARG_ENVIRONMENT})
    endif()
    if(WIN32 AND ARG_WINE_LOCK)
        list(APPEND properties RESOURCE_LOCK ${ARG_WINE_LOCK})
    endif()
    if(WIN32 AND ARG_WINE_SERIAL)
        list(APPEND properties RUN_SERIAL TRUE)
    endif()

    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock_main)
    # The only way, before CMake 3.29, to put a launcher before discovered tests; it works for native builds too.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${VANTORIX_CASE_RUNNER}")
    # Without NO_PRETTY_VALUES a case's name would hold a dump of its parameter's bytes.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_PREFIX "${ARG_PREFIX}"
        PROPERTIES ${properties})
endfunction()
