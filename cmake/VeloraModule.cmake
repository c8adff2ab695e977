# add_velora_module(<target> FILE <8.3 name> SOURCES ... [RESOURCES <script.rc>] [LIBS ...]
#                   [RESOURCE_INCLUDES <folder> ...])
#
# Builds a program (.EXE) or library (.DLL, .SAV) of the package as a shared object named with its
# 8.3 file name (in build/package/ unless OUTPUT_DIRECTORY says otherwise). The platform loads a
# private copy per program instance, so the object binds its own symbols to itself and exports
# only its module definition and resources (the version script makes everything else local); a
# check after the link rejects modules that import host C-library services the platform replaces.
set(VELORA_MODULE_MAP ${CMAKE_CURRENT_LIST_DIR}/module.map)
set(VELORA_IMPORT_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_module_imports.sh)

function(add_velora_module target)
    cmake_parse_arguments(MODULE "" "FILE;RESOURCES;OUTPUT_DIRECTORY" "SOURCES;LIBS;RESOURCE_INCLUDES"
                          ${ARGN})
    if(NOT MODULE_OUTPUT_DIRECTORY)
        set(MODULE_OUTPUT_DIRECTORY ${VELORA_PACKAGE_DIR})
    endif()
    add_library(${target} MODULE ${MODULE_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME ${MODULE_FILE}
        LIBRARY_OUTPUT_DIRECTORY ${MODULE_OUTPUT_DIRECTORY}
        BUILD_RPATH "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
    target_link_libraries(${target} PRIVATE velora_platform ${MODULE_LIBS})
    if(MODULE_OUTPUT_DIRECTORY STREQUAL VELORA_PACKAGE_DIR)
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/..")
        install(TARGETS ${target} LIBRARY DESTINATION ${VELORA_INSTALL_LIBDIR}/package)
    endif()
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined
        -Wl,--version-script=${VELORA_MODULE_MAP})
    if(MODULE_RESOURCES)
        velora_compile_resources(${target} ${MODULE_RESOURCES} ${MODULE_RESOURCE_INCLUDES})
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${VELORA_IMPORT_CHECK} $<TARGET_FILE:${target}>
        VERBATIM)
endfunction()

# Compiles a resource script into C++ source with the module's resource image and links it in;
# further arguments are folders its #include lines are looked up in.
# The compiler's depfile lists the headers, bitmaps and icons the script used, so editing any of
# them rebuilds the image.
function(velora_compile_resources target script)
    get_filename_component(script_path ${script} ABSOLUTE)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.d)
    set(includes)
    foreach(folder ${ARGN})
        list(APPEND includes -I ${folder})
    endforeach()
    add_custom_command(OUTPUT ${output}
        COMMAND velora_rc --output ${output} --depfile ${depfile} ${includes} ${script_path}
        DEPENDS velora_rc ${script_path}
        DEPFILE ${depfile}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        COMMENT "Compiling resources of ${target}")
    target_sources(${target} PRIVATE ${output})
endfunction()
