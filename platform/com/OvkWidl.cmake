# ovk_widl(<target> IDL <file.idl>... [NO_TYPELIB] [TYPELIB_ID <n>] [PROXY] [INCLUDE_DIRS <dir>...])
#
# Compiles interfaces written in IDL with widl for <target>:
#   - <name>.h (the interfaces) and <name>_i.c (their identifiers, compiled into the target);
#     the output folder is added to the target's include directories (PUBLIC for libraries);
#   - unless NO_TYPELIB: <name>.tlb (for an IDL with a library block), embedded in the target as
#     resource "<n> TYPELIB" (n = TYPELIB_ID, default 1; with several IDL files give each its own);
#   - PROXY: proxy/stub code (widl -Oif, <name>_p.c) and one dlldata.c for all the IDL files of
#     the call. Meant for a proxy/stub DLL target: for a SHARED or MODULE library the standard
#     exports (DllGetClassObject, DllCanUnloadNow, DllRegisterServer, DllUnregisterServer,
#     GetProxyDllInfo) are added, registering with regsvr32 or DllRegisterServer.
# Outputs go to <binary dir>/widl/<target>/; ${<name>_WIDL_DIR} is set to it in the caller's scope.
# IDL imports (oaidl.idl, ocidl.idl, ...) come from Wine's IDL files, stdole2.tlb from Wine's
# library folder; the folder of each IDL file and INCLUDE_DIRS are searched too.

find_program(OVK_WIDL_EXECUTABLE widl REQUIRED)
set(OVK_WIDL_IDL_DIR /usr/include/wine/wine/windows CACHE PATH "Folder of the system IDL files for widl")
set(OVK_WIDL_TLB_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows CACHE PATH "Folder of stdole2.tlb for widl")
set(OVK_WIDL_PROXY_HEADER ${CMAKE_CURRENT_LIST_DIR}/include/ComWidlProxy.h)

function(ovk_widl target)
    cmake_parse_arguments(W "NO_TYPELIB;PROXY" "TYPELIB_ID" "IDL;INCLUDE_DIRS" ${ARGN})
    if(NOT W_IDL)
        message(FATAL_ERROR "ovk_widl(${target}): no IDL file given")
    endif()
    if(NOT DEFINED W_TYPELIB_ID)
        set(W_TYPELIB_ID 1)
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/widl/${target})
    file(MAKE_DIRECTORY ${dir})

    get_target_property(type ${target} TYPE)
    if(type MATCHES "LIBRARY")
        set(scope PUBLIC)
    else()
        set(scope PRIVATE)
    endif()
    target_include_directories(${target} ${scope} ${dir})

    set(proxy_names "")
    set(proxy_sources "")
    foreach(idl ${W_IDL})
        get_filename_component(idl_abs ${idl} ABSOLUTE)
        get_filename_component(idl_dir ${idl_abs} DIRECTORY)
        get_filename_component(name ${idl} NAME_WE)
        set(flags --win64 -I ${idl_dir} -I ${OVK_WIDL_IDL_DIR} -L ${OVK_WIDL_TLB_DIR})
        foreach(d ${W_INCLUDE_DIRS})
            list(APPEND flags -I ${d})
        endforeach()

        add_custom_command(OUTPUT ${dir}/${name}.h
            COMMAND ${OVK_WIDL_EXECUTABLE} ${flags} -h -o ${dir}/${name}.h ${idl_abs}
            DEPENDS ${idl_abs} COMMENT "widl: ${name}.h" VERBATIM)
        add_custom_command(OUTPUT ${dir}/${name}_i.c
            COMMAND ${OVK_WIDL_EXECUTABLE} ${flags} -u -o ${dir}/${name}_i.c ${idl_abs}
            DEPENDS ${idl_abs} COMMENT "widl: ${name}_i.c" VERBATIM)
        target_sources(${target} PRIVATE ${dir}/${name}.h ${dir}/${name}_i.c)
        set_source_files_properties(${dir}/${name}_i.c PROPERTIES COMPILE_OPTIONS -w)

        if(NOT W_NO_TYPELIB)
            add_custom_command(OUTPUT ${dir}/${name}.tlb
                COMMAND ${OVK_WIDL_EXECUTABLE} ${flags} -t -o ${dir}/${name}.tlb ${idl_abs}
                DEPENDS ${idl_abs} COMMENT "widl: ${name}.tlb" VERBATIM)
            file(CONFIGURE OUTPUT ${dir}/${name}_tlb.rc
                CONTENT "${W_TYPELIB_ID} TYPELIB \"${dir}/${name}.tlb\"\n")
            target_sources(${target} PRIVATE ${dir}/${name}_tlb.rc)
            set_source_files_properties(${dir}/${name}_tlb.rc PROPERTIES OBJECT_DEPENDS ${dir}/${name}.tlb)
            math(EXPR W_TYPELIB_ID "${W_TYPELIB_ID} + 1")
        endif()

        if(W_PROXY)
            add_custom_command(OUTPUT ${dir}/${name}_p.c
                COMMAND ${OVK_WIDL_EXECUTABLE} ${flags} -p -Oif -o ${dir}/${name}_p.c ${idl_abs}
                DEPENDS ${idl_abs} COMMENT "widl: ${name}_p.c" VERBATIM)
            list(APPEND proxy_names ${name})
            list(APPEND proxy_sources ${dir}/${name}_p.c)
        endif()
        set(${name}_WIDL_DIR ${dir} PARENT_SCOPE)
    endforeach()

    if(W_PROXY)
        add_custom_command(OUTPUT ${dir}/dlldata.c
            COMMAND ${OVK_WIDL_EXECUTABLE} --dlldata-only -o ${dir}/dlldata.c ${proxy_names}
            COMMENT "widl: dlldata.c" VERBATIM)
        target_sources(${target} PRIVATE ${proxy_sources} ${dir}/dlldata.c)
        set_source_files_properties(${proxy_sources} ${dir}/dlldata.c PROPERTIES
            COMPILE_OPTIONS "-w;-include;${OVK_WIDL_PROXY_HEADER}"
            COMPILE_DEFINITIONS "REGISTER_PROXY_DLL")
        target_link_libraries(${target} PRIVATE rpcrt4 ole32 oleaut32 uuid)
        if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
            file(CONFIGURE OUTPUT ${dir}/proxy.def CONTENT
"EXPORTS
    DllGetClassObject PRIVATE
    DllCanUnloadNow PRIVATE
    DllRegisterServer PRIVATE
    DllUnregisterServer PRIVATE
    GetProxyDllInfo
")
            target_sources(${target} PRIVATE ${dir}/proxy.def)
        endif()
    endif()
endfunction()
