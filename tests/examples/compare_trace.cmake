# Runs one example and compares its trace with the golden, byte for byte.
#   -DSIM=valtrane-sim  -DSCENARIO=examples/NAME.scn  -DFLAGS=--jsonl,...
#   -DGOLDEN=file  -DACTUAL=where the new trace is kept  -DDIFF=diff program
# Fails when the example's expects fail, and shows a unified diff (its first
# lines) when the trace differs.
string(REPLACE "," ";" flags "${FLAGS}")
execute_process(
  COMMAND ${SIM} run ${SCENARIO} ${flags}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "valtrane-sim run ${SCENARIO} ${FLAGS} exited with ${status}:\n${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "valtrane-sim run ${SCENARIO} wrote to stderr:\n${errors}")
endif()
if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "no golden ${GOLDEN}: run scripts/regen-goldens.sh and review it")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOLDEN} ${ACTUAL}
  RESULT_VARIABLE differs)
if(differs)
  # Printed as it is (message() would reflow the diff's lines); long diffs
  # are cut to their first 300 lines.
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${GOLDEN} ${ACTUAL} COMMAND head -n 300)
  endif()
  message(FATAL_ERROR
    "the trace of ${SCENARIO} ${FLAGS} differs from ${GOLDEN} (diff above)\n"
    "new trace: ${ACTUAL}\n"
    "if the change is meant, run scripts/regen-goldens.sh and review the golden's diff")
endif()
