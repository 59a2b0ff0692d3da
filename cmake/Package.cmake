# What `cmake --install` puts into the folder that a Windows host is given: our two DLLs and every DLL that they load
# beside them, the licence notices of the ones that we did not write, and what a host is compiled against.
#
#   PREFIX/                 the DLLs; regsvr32 VantorixAdapter.dll in this folder registers them
#   PREFIX/include/         the interface header and the definitions of its identifiers
#   PREFIX/idl/             the interface description that both are made from
#   PREFIX/licences/        one folder for each part from elsewhere, and README.txt, which says which DLL is whose

install(FILES $<TARGET_FILE:VantorixAdapter> $<TARGET_FILE:VantorixXmlEngine> DESTINATION .)
# Without their debug information, as the runtime's DLLs are; a build's own copies keep it.
install(CODE "
    foreach(dll VantorixAdapter.dll VantorixXmlEngine.dll)
        execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${CMAKE_INSTALL_PREFIX}/\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

# The C++ runtime as WindowsSettings copies it into the build, and FFmpeg as scripts/lib/build-ffmpeg leaves it.
file(GLOB ffmpeg_dlls ${VANTORIX_FFMPEG_DIR}/bin/*.dll)
install(FILES ${VANTORIX_RUNTIME_DLLS} ${ffmpeg_dlls} DESTINATION .)

install(FILES ${PROJECT_BINARY_DIR}/generated/interfaces/VantorixAdapter.h
              ${PROJECT_BINARY_DIR}/generated/interfaces/InterfaceIds.cpp
        DESTINATION include)
install(FILES ${VANTORIX_IDL} DESTINATION idl)
install(FILES ${VANTORIX_IDL_PARTS} DESTINATION idl/idl)

# FFmpeg: its LGPL, its own licence summary, and the source that whoever passes its DLLs on must be able to give.
install(DIRECTORY ${VANTORIX_FFMPEG_DIR}/notices/ DESTINATION licences/ffmpeg)
install(DIRECTORY ${VANTORIX_FFMPEG_DIR}/source/ DESTINATION licences/ffmpeg/source)
list(TRANSFORM ffmpeg_dlls REPLACE ".*/" "")
list(JOIN ffmpeg_dlls ", " licence_index)
string(PREPEND licence_index "ffmpeg/: ")

# The runtime's licences as Debian ships them with the package that holds each DLL: the GCC Runtime Library Exception
# for libstdc++ and libgcc, the MinGW-w64 licences for libwinpthread.
block(PROPAGATE licence_index)
    find_program(dpkg_query dpkg-query REQUIRED)
    foreach(dll IN LISTS VANTORIX_RUNTIME_ORIGINALS)
        file(REAL_PATH ${dll} original)
        execute_process(
            COMMAND ${dpkg_query} --search ${original}
            OUTPUT_VARIABLE owner
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE ":.*" "" package "${owner}")
        get_filename_component(name ${dll} NAME)
        list(APPEND dlls_of_${package} ${name})
        list(APPEND packages ${package})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    foreach(package IN LISTS packages)
        file(REAL_PATH /usr/share/doc/${package}/copyright notice)
        install(FILES ${notice} DESTINATION licences/${package})
        list(JOIN dlls_of_${package} ", " names)
        string(APPEND licence_index "\n${package}/: ${names}")
    endforeach()
endblock()

file(CONFIGURE OUTPUT licences/README.txt CONTENT [[
These DLLs come from elsewhere; each folder holds the licences of the ones that it names, and ffmpeg/source/ the
source that FFmpeg's were built from. VantorixAdapter.dll and VantorixXmlEngine.dll load them from the folder that
they are in.

@licence_index@
]] @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/licences/README.txt DESTINATION licences)
