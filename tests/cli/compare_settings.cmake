# Runs `valtrane-sim settings FILE` and compares its output with BASELINE.
execute_process(COMMAND ${SIM} settings ${FILE}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "valtrane-sim settings ${FILE} exited ${result}: ${errors}")
endif()
file(READ ${BASELINE} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${BASELINE}\n--- expected\n${expected}--- actual\n${actual}")
endif()
