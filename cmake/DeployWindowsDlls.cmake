# Run at install time: puts beside the installed program every DLL it needs that the build
# brings (Qt's and the compiler's runtime), and the Qt plugins in their folders, read from the
# files' import tables, so a DLL is carried exactly when something carried imports it. What is
# found in none of the folders is the system's own.
#
# Set by the caller: QUORELLE_DEPLOY_PROGRAM (the installed program), QUORELLE_DEPLOY_PLUGINS
# (folder/file pairs, folder;file;...), QUORELLE_DEPLOY_DIRS (folders to look for DLLs in),
# QUORELLE_DEPLOY_OBJDUMP, QUORELLE_DEPLOY_STRIP.
cmake_policy(VERSION 3.21)
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Windows finds DLLs whatever their names' case; the folders here are read once, by lower-case name.
set(known_names)
foreach(folder IN LISTS QUORELLE_DEPLOY_DIRS)
    file(GLOB dlls LIST_DIRECTORIES false "${folder}/*.dll")
    foreach(dll IN LISTS dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" key)
        if(NOT DEFINED "dll_${key}")
            set("dll_${key}" "${dll}")
            list(APPEND known_names "${key}")
        endif()
    endforeach()
endforeach()

function(copy_carried source folder)
    file(INSTALL DESTINATION "${destination}/${folder}" TYPE FILE FILES "${source}")
    get_filename_component(name "${source}" NAME)
    if(CMAKE_INSTALL_DO_STRIP AND QUORELLE_DEPLOY_STRIP)
        execute_process(COMMAND "${QUORELLE_DEPLOY_STRIP}" --strip-unneeded "${destination}/${folder}/${name}"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()

set(queue "${destination}/${QUORELLE_DEPLOY_PROGRAM}")
list(LENGTH QUORELLE_DEPLOY_PLUGINS pair_items)
math(EXPR last "${pair_items} - 1")
foreach(index RANGE 0 ${last} 2)
    math(EXPR file_index "${index} + 1")
    list(GET QUORELLE_DEPLOY_PLUGINS ${index} folder)
    list(GET QUORELLE_DEPLOY_PLUGINS ${file_index} plugin)
    copy_carried("${plugin}" "${folder}")
    list(APPEND queue "${plugin}")
endforeach()

set(carried)
while(queue)
    list(POP_FRONT queue binary)
    execute_process(COMMAND "${QUORELLE_DEPLOY_OBJDUMP}" -p "${binary}"
        OUTPUT_VARIABLE imports COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${imports}")
    foreach(line IN LISTS names)
        string(REGEX REPLACE "DLL Name: " "" name "${line}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" key)
        if(key IN_LIST carried OR NOT key IN_LIST known_names)
            continue()
        endif()
        list(APPEND carried "${key}")
        copy_carried("${dll_${key}}" ".")
        list(APPEND queue "${dll_${key}}")
    endforeach()
endwhile()
