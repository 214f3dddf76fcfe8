# An installation into a scratch prefix puts the program, its command, the desktop entry, the icons and the
# metadata in place, the installed command finds its program folder, and the uninstall step removes all of
# it again with the folders it created, but not what the user added to the installed program folder.
#
#   cmake -DBUILD=<build folder> -DUNINSTALL_SCRIPT=<packaging/uninstall.cmake> -DWORK=<scratch folder>
#         -P install_test.cmake

cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK}/prefix")
file(REMOVE_RECURSE "${WORK}")

# The component install writes its own manifest, so that a real installation's manifest in the build
# folder stays as it is.
set(manifest "${BUILD}/install_manifest_Unspecified.txt")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component Unspecified
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${out}")
endif()

foreach(path bin/molvek_demo lib/molvek_demo/molvek_demo lib/molvek_demo/modules/molvek_pdf.so lib/molvek_demo/molvek.dmo
             lib/molvek_demo/tumo.pdf
             share/applications/molvek_demo.desktop share/icons/hicolor/256x256/apps/molvek_demo.png
             share/icons/hicolor/scalable/apps/molvek_demo.svg
             share/metainfo/org.example.molvek_demo.metainfo.xml lib/systemd/user/molvek-demo-stand.service
             share/man/man1/molvek_demo.1.gz)
    if(NOT EXISTS "${prefix}/${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ_SYMLINK "${prefix}/bin/molvek_demo" link)
if(NOT link STREQUAL "../lib/molvek_demo/molvek_demo")
    message(FATAL_ERROR "bin/molvek_demo points to ${link}")
endif()

# A picture the user put into the installed program folder.
file(WRITE "${prefix}/lib/molvek_demo/movapics/mine.jpg" "my picture")

execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${UNINSTALL_SCRIPT}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "uninstall failed: ${out}")
endif()

file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${prefix}" "${prefix}/*")
list(SORT left)
if(NOT left STREQUAL "bin;lib;lib/molvek_demo;lib/molvek_demo/movapics;lib/molvek_demo/movapics/mine.jpg;share")
    message(FATAL_ERROR "after uninstalling, left: ${left}")
endif()
if(EXISTS "${manifest}")
    message(FATAL_ERROR "the manifest outlived the uninstall")
endif()

# Without the user's file the program folder goes too.
file(REMOVE "${prefix}/lib/molvek_demo/movapics/mine.jpg")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component Unspecified
                OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${UNINSTALL_SCRIPT} OUTPUT_QUIET)
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${prefix}" "${prefix}/*")
list(SORT left)
if(NOT left STREQUAL "bin;lib;share")
    message(FATAL_ERROR "after uninstalling, left: ${left}")
endif()

message(STATUS "install and uninstall: all cases pass")
