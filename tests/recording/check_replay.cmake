# valtrane-sim replay FILE: its exit status and what it says.
#   -DSIM=valtrane-sim -DFILE=the recording -DSTATUS=the exit status wanted
#   -DSAYS=a regular expression its standard error must match
execute_process(COMMAND ${SIM} replay ${FILE} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "replay ${FILE}: exit ${status}, not ${STATUS}\n${said}")
endif()
if(NOT said MATCHES "${SAYS}")
  message(FATAL_ERROR "replay ${FILE} does not say /${SAYS}/:\n${said}")
endif()
