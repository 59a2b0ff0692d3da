# vantorix_interfaces: the header VantorixAdapter.h and the identifiers it declares, made from the IDL by widl.

find_program(VANTORIX_WIDL NAMES x86_64-w64-mingw32-widl i686-w64-mingw32-widl widl REQUIRED)

set(VANTORIX_IDL ${PROJECT_SOURCE_DIR}/adapter/module/VantorixAdapter.idl)
set(VANTORIX_IDL_PARTS Adaptor.idl Admin.idl CameraHead.idl Media.idl Packets.idl StreamDevice.idl)
list(TRANSFORM VANTORIX_IDL_PARTS PREPEND ${PROJECT_SOURCE_DIR}/adapter/module/idl/)

# vantorix_widl(<output> <widl option>...)
function(vantorix_widl output)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${VANTORIX_WIDL} --nostdinc ${ARGN} -o ${output} ${VANTORIX_IDL}
        DEPENDS ${VANTORIX_IDL} ${VANTORIX_IDL_PARTS} ${PROJECT_SOURCE_DIR}/platform/linux/idl/oaidl.idl
        VERBATIM)
endfunction()

block()
    set(generated ${PROJECT_BINARY_DIR}/generated/interfaces)
    set(base_declarations -I ${PROJECT_SOURCE_DIR}/platform/linux/idl)
    file(MAKE_DIRECTORY ${generated})

    vantorix_widl(${generated}/VantorixAdapter.h -h ${base_declarations})
    add_library(vantorix_interfaces INTERFACE ${generated}/VantorixAdapter.h)
    # SYSTEM, because IStreamDevice2 hides two methods of its base and compilers warn of that.
    target_include_directories(vantorix_interfaces SYSTEM INTERFACE ${generated})
    target_link_libraries(vantorix_interfaces INTERFACE platform_windows_api)

    # Windows' DEFINE_GUID only declares an identifier; the stand-in's also defines it.
    if(WIN32)
        vantorix_widl(${generated}/InterfaceIds.cpp -u ${base_declarations})
        add_library(vantorix_interface_ids STATIC ${generated}/InterfaceIds.cpp)
        target_link_libraries(vantorix_interfaces INTERFACE vantorix_interface_ids)
    endif()
endblock()
