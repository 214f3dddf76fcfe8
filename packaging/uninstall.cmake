# Removes the files an installation recorded, then the folders of the program folder that are left empty.
#
#   cmake -DMANIFEST=<build>/installed_files.txt -P uninstall.cmake
#
# Files the user added to the installed program folder stay, and so does the folder holding them.

cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (run `make install` first).")
endif()

file(STRINGS "${MANIFEST}" files)
set(folders)
foreach(file IN LISTS files)
    set(path "$ENV{DESTDIR}${file}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
        message(STATUS "Removing: ${path}")
        file(REMOVE "${path}")
        if(EXISTS "${path}")
            message(FATAL_ERROR "Cannot remove ${path}")
        endif()
    endif()
    # The program folder and its subfolders; shared folders such as share/icons are left alone.
    get_filename_component(dir "${path}" DIRECTORY)
    if(dir MATCHES "/molvek_demo(/|$)")
        list(APPEND folders "${dir}")
    endif()
endforeach()

# Deepest first, so that movapics/ goes before the program folder.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(dir IN LISTS folders)
    file(GLOB left "${dir}/*" "${dir}/.*")
    if(IS_DIRECTORY "${dir}" AND NOT left)
        message(STATUS "Removing: ${dir}/")
        file(REMOVE_RECURSE "${dir}")
    endif()
endforeach()
file(REMOVE "${MANIFEST}")
