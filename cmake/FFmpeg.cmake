# ffmpeg::ffmpeg is libavcodec, libavutil and libswscale: the system's on Linux, a minimal build of our own for Windows.
add_library(ffmpeg::ffmpeg INTERFACE IMPORTED GLOBAL)

# Sets VANTORIX_FFMPEG_DIR to the folder of that build, and puts its DLLs beside ours.
function(vantorix_provide_windows_ffmpeg)
    set(script ${PROJECT_SOURCE_DIR}/scripts/lib/build-ffmpeg)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
    execute_process(
        COMMAND ${script} ${CMAKE_SYSTEM_PROCESSOR}
        OUTPUT_VARIABLE folder
        OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)

    file(GLOB dlls ${folder}/bin/*.dll)
    file(COPY ${dlls} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set(VANTORIX_FFMPEG_DIR ${folder} PARENT_SCOPE)
endfunction()

block(PROPAGATE VANTORIX_FFMPEG_DIR)
    set(libraries avcodec swscale avutil)
    if(WIN32)
        vantorix_provide_windows_ffmpeg()
        list(TRANSFORM libraries REPLACE ".+" "${VANTORIX_FFMPEG_DIR}/lib/lib\\0.dll.a")
        target_include_directories(ffmpeg::ffmpeg INTERFACE ${VANTORIX_FFMPEG_DIR}/include)
        target_link_libraries(ffmpeg::ffmpeg INTERFACE ${libraries})
    else()
        foreach(library IN LISTS libraries)
            find_path(${library}_INCLUDE_DIR lib${library}/${library}.h PATH_SUFFIXES ffmpeg REQUIRED)
            find_library(${library}_LIBRARY ${library} REQUIRED)
            target_include_directories(ffmpeg::ffmpeg INTERFACE ${${library}_INCLUDE_DIR})
            target_link_libraries(ffmpeg::ffmpeg INTERFACE ${${library}_LIBRARY})
        endforeach()
    endif()
endblock()
