# Puts the bundled demonstration into the program folder of the build tree, and never overwrites what the
# user changed there.
#
#   cmake -DDEMO_DIR=<demo> -DFOLDER=<program folder> -DMANIFEST=<file> -P program_folder.cmake
#
# The manifest holds the SHA-256 of every file as this script last put it into the folder. A file that
# still has that hash is the build's and follows the demo folder (changed, or removed when the demo folder
# no longer has it). Any other file is the user's and stays as it is; so does a file the user deleted.
# A file with no record is copied when the folder lacks it: a fresh build folder gets the whole demonstration.

cmake_minimum_required(VERSION 3.25)

foreach(var DEMO_DIR FOLDER MANIFEST)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "program_folder.cmake: ${var} is not set")
    endif()
endforeach()

set(names)
set(hashes)
if(EXISTS "${MANIFEST}")
    file(STRINGS "${MANIFEST}" lines ENCODING UTF-8)
    foreach(line IN LISTS lines)
        # "<64 hex digits>  <path relative to the folder>"
        string(SUBSTRING "${line}" 0 64 hash)
        string(SUBSTRING "${line}" 66 -1 name)
        list(APPEND names "${name}")
        list(APPEND hashes "${hash}")
    endforeach()
endif()

function(recorded_hash name out)
    list(FIND names "${name}" i)
    if(i LESS 0)
        set(${out} "" PARENT_SCOPE)
    else()
        list(GET hashes ${i} hash)
        set(${out} "${hash}" PARENT_SCOPE)
    endif()
endfunction()

function(hash_of path out)
    if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
        file(SHA256 "${path}" hash)
        set(${out} "${hash}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(manifest "")
file(GLOB_RECURSE demo_files LIST_DIRECTORIES false RELATIVE "${DEMO_DIR}" "${DEMO_DIR}/*")
list(FILTER demo_files EXCLUDE REGEX "(^|/)\\.") # hidden files such as .gitattributes are no part of it
list(SORT demo_files)
foreach(name IN LISTS demo_files)
    set(source "${DEMO_DIR}/${name}")
    set(target "${FOLDER}/${name}")
    file(SHA256 "${source}" wanted)
    recorded_hash("${name}" put)
    hash_of("${target}" present)
    set(keep "${wanted}")
    if(present STREQUAL wanted)
        # Already as the demo folder has it.
    elseif(present STREQUAL "" AND NOT EXISTS "${target}" AND put STREQUAL "")
        get_filename_component(dir "${target}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(COPY_FILE "${source}" "${target}")
    elseif(NOT present STREQUAL "" AND present STREQUAL put)
        file(COPY_FILE "${source}" "${target}")
        message(STATUS "Program folder: updated ${name}")
    elseif(NOT EXISTS "${target}")
        set(keep "${put}")
        message(STATUS "Program folder: ${name} stays deleted")
    else()
        set(keep "${put}")
        message(STATUS "Program folder: kept ${name} as changed there")
    endif()
    if(NOT keep STREQUAL "")
        string(APPEND manifest "${keep}  ${name}\n")
    endif()
endforeach()

# What an earlier build put there and the demo folder no longer has: gone, unless the user changed it.
foreach(name IN LISTS names)
    if(NOT name IN_LIST demo_files)
        recorded_hash("${name}" put)
        hash_of("${FOLDER}/${name}" present)
        if(present STREQUAL put)
            file(REMOVE "${FOLDER}/${name}")
            message(STATUS "Program folder: removed ${name}")
        endif()
    endif()
endforeach()

# Written only when it changes, so that an unchanged folder is left untouched.
set(old "")
if(EXISTS "${MANIFEST}")
    file(READ "${MANIFEST}" old)
endif()
if(NOT old STREQUAL manifest)
    file(WRITE "${MANIFEST}" "${manifest}")
endif()
