enable_language(RC)

set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")

# Windows 7 and later.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)

# Objects and exceptions cross from one of our DLLs to the other, so both use one shared C++ runtime.
# It is delivered beside them, without the debug information that makes it ten times as large.
# Sets VANTORIX_RUNTIME_DLLS to the copies and VANTORIX_RUNTIME_ORIGINALS to the files that they were made from.
function(vantorix_copy_runtime)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(unwinder libgcc_s_seh-1.dll)
    else()
        set(unwinder libgcc_s_dw2-1.dll)
    endif()

    foreach(dll libstdc++-6.dll libwinpthread-1.dll ${unwinder})
        execute_process(
            COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
            OUTPUT_VARIABLE original
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${dll})
        if(${original} IS_NEWER_THAN ${copy})
            file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
            execute_process(COMMAND ${CMAKE_STRIP} -o ${copy} ${original} COMMAND_ERROR_IS_FATAL ANY)
        endif()
        list(APPEND copies ${copy})
        list(APPEND originals ${original})
    endforeach()
    set(VANTORIX_RUNTIME_DLLS ${copies} PARENT_SCOPE)
    set(VANTORIX_RUNTIME_ORIGINALS ${originals} PARENT_SCOPE)
endfunction()

vantorix_copy_runtime()
