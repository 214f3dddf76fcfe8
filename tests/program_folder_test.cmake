# The program folder of the build tree belongs to the user: a rebuild fills in the bundled demonstration
# but never overwrites or brings back what the user changed there.
#
#   cmake -DFILL_SCRIPT=<app/program_folder.cmake> -DWORK=<scratch folder> -P program_folder_test.cmake

cmake_minimum_required(VERSION 3.25)

set(demo "${WORK}/demo")
set(folder "${WORK}/program")
set(manifest "${WORK}/manifest.sha256")
file(REMOVE_RECURSE "${WORK}")

function(write path text)
    file(WRITE "${path}" "${text}")
endfunction()

# One build: the fill step as the build runs it.
function(rebuild)
    execute_process(COMMAND ${CMAKE_COMMAND} -DDEMO_DIR=${demo} -DFOLDER=${folder} -DMANIFEST=${manifest}
                            -P ${FILL_SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the fill step failed: ${out}")
    endif()
    set(output "${out}" PARENT_SCOPE)
endfunction()

function(expect path text)
    if(NOT EXISTS "${folder}/${path}")
        message(FATAL_ERROR "${path}: missing, expected \"${text}\"")
    endif()
    file(READ "${folder}/${path}" have)
    if(NOT have STREQUAL text)
        message(FATAL_ERROR "${path}: \"${have}\", expected \"${text}\"")
    endif()
endfunction()

function(expect_missing path)
    if(EXISTS "${folder}/${path}")
        message(FATAL_ERROR "${path}: present, expected it to be gone")
    endif()
endfunction()

write("${demo}/molvek.dmo" "script 1")
write("${demo}/molvek.pdf" "pdf 1")
write("${demo}/movapics/a.jpg" "picture a")
write("${demo}/movapics/b.jpg" "picture b")
write("${demo}/.gitattributes" "* -text")

# A fresh build folder gets the whole demonstration, hidden files left out.
rebuild()
expect(molvek.dmo "script 1")
expect(molvek.pdf "pdf 1")
expect(movapics/a.jpg "picture a")
expect(movapics/b.jpg "picture b")
expect_missing(.gitattributes)

# The user edits the script, deletes a picture, adds one of their own; the next build keeps all of it.
write("${folder}/molvek.dmo" "my script")
file(REMOVE "${folder}/movapics/a.jpg")
write("${folder}/movapics/mine.jpg" "my picture")
rebuild()
expect(molvek.dmo "my script")
expect_missing(movapics/a.jpg)
expect(movapics/mine.jpg "my picture")
if(NOT output MATCHES "kept molvek.dmo")
    message(FATAL_ERROR "the build does not say that it kept the changed script: ${output}")
endif()

# Changes in demo/ reach what the user left alone, and only that; so do new and removed demo files.
write("${demo}/molvek.dmo" "script 2")
write("${demo}/movapics/a.jpg" "picture a2")
write("${demo}/molvek.pdf" "pdf 2")
write("${demo}/tumo.pdf" "tumo 1")
file(REMOVE "${demo}/movapics/b.jpg")
rebuild()
expect(molvek.dmo "my script")
expect_missing(movapics/a.jpg)
expect(molvek.pdf "pdf 2")
expect(tumo.pdf "tumo 1")
expect_missing(movapics/b.jpg)

# A file the demo folder drops stays when the user changed it.
write("${folder}/tumo.pdf" "my tumo")
file(REMOVE "${demo}/tumo.pdf")
rebuild()
expect(tumo.pdf "my tumo")

# A file the user set back to the demo's content follows the demo folder again.
write("${folder}/molvek.dmo" "script 2")
rebuild()
write("${demo}/molvek.dmo" "script 3")
rebuild()
expect(molvek.dmo "script 3")

# A folder filled before there was a record: what differs from demo/ is taken for the user's.
file(REMOVE "${manifest}")
write("${folder}/molvek.pdf" "old pdf")
rebuild()
expect(molvek.pdf "old pdf")
write("${demo}/molvek.pdf" "pdf 3")
rebuild()
expect(molvek.pdf "old pdf")

message(STATUS "program folder: all cases pass")
