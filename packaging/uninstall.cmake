# Removes the files an installation recorded, then the folders it leaves empty.
#
#   cmake -DMANIFEST=<build>/installed_files.txt -P uninstall.cmake
#
# A folder goes only when it is empty: files the user added to the installed program folder stay, and so
# does the folder holding them. The prefix and its bin, lib and share folders always stay.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
    get_filename_component(build "${MANIFEST}" DIRECTORY)
    file(GLOB lists "${build}/installed_files*.txt")
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (`make install` with the same PREFIX "
                        "writes it). Lists of installations in ${build}: ${lists}")
endif()

file(STRINGS "${MANIFEST}" files)
set(prefix "")
foreach(file IN LISTS files)
    if(file MATCHES "^(.*)/bin/molvek_demo$")
        set(prefix "$ENV{DESTDIR}${CMAKE_MATCH_1}")
    endif()
endforeach()
if(prefix STREQUAL "")
    message(FATAL_ERROR "${MANIFEST} lists no bin/molvek_demo: not a list of this program's installation.")
endif()

set(folders)
foreach(file IN LISTS files)
    set(path "$ENV{DESTDIR}${file}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        message(STATUS "Removing: ${path}")
        file(REMOVE "${path}")
        if(IS_SYMLINK "${path}" OR EXISTS "${path}")
            message(FATAL_ERROR "Cannot remove ${path}")
        endif()
    endif()
    get_filename_component(dir "${path}" DIRECTORY)
    list(APPEND folders "${dir}")
endforeach()

set(kept "${prefix}" "${prefix}/bin" "${prefix}/lib" "${prefix}/share")
list(REMOVE_DUPLICATES folders)
foreach(dir IN LISTS folders)
    # Upwards while empty, up to the folders that always stay.
    while(IS_DIRECTORY "${dir}" AND NOT dir IN_LIST kept)
        string(FIND "${dir}" "${prefix}/" inside)
        file(GLOB left LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
        if(NOT inside EQUAL 0 OR left)
            break()
        endif()
        message(STATUS "Removing: ${dir}/")
        file(REMOVE_RECURSE "${dir}")
        get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
endforeach()
file(REMOVE "${MANIFEST}")
