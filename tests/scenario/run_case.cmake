# Runs valtrane-sim on one scenario and checks its exit status and stderr
# (exactly, one line), and that a refused scenario printed no trace.
#   -DSIM=valtrane-sim  -DSCENARIO=path  -DEXIT_CODE=0|1|2  -DSTDERR=line
#   -DSTDOUT_LACKS=regex (optional: what the trace must not hold)
execute_process(
  COMMAND ${SIM} run ${SCENARIO}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
set(report "valtrane-sim run ${SCENARIO}: exit ${status}\n--- stderr\n${err}--- stdout\n${out}")
if(NOT status EQUAL EXIT_CODE)
  message(FATAL_ERROR "expected exit ${EXIT_CODE}\n${report}")
endif()
if(NOT err STREQUAL "${STDERR}\n")
  message(FATAL_ERROR "expected on stderr:\n${STDERR}\n${report}")
endif()
if(EXIT_CODE EQUAL 2 AND NOT out STREQUAL "")
  message(FATAL_ERROR "a refused scenario must run nothing, but a trace was printed\n${report}")
endif()
if(EXIT_CODE EQUAL 1)
  if(NOT out MATCHES "script registered")
    message(FATAL_ERROR "a failing expect comes after a run, but no trace was printed\n${report}")
  endif()
  if(STDOUT_LACKS AND out MATCHES "${STDOUT_LACKS}")
    message(FATAL_ERROR "the run went on past the failing expect ('${STDOUT_LACKS}' in the trace)\n${report}")
  endif()
endif()
