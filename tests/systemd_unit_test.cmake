# The stand's systemd user unit passes `systemd-analyze verify`, run on a copy whose command is the built
# program (verify wants the command to exist). Skips itself where systemd-analyze is not installed.
find_program(ANALYZE systemd-analyze)
if(NOT ANALYZE)
    message("systemd-analyze is not installed: nothing to verify")
    return()
endif()
file(READ ${UNIT} text)
string(REPLACE "ExecStart=molvek_demo" "ExecStart=${PROGRAM}" text "${text}")
file(REMOVE_RECURSE ${WORK})
get_filename_component(name ${UNIT} NAME)
file(WRITE ${WORK}/${name} "${text}")
execute_process(COMMAND ${ANALYZE} verify ${WORK}/${name} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "systemd-analyze verify ${name}:\n${out}")
endif()
