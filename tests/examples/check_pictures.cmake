# Runs an example with --png and checks that each named screenshot was written
# as a PNG file.
#   -DSIM=valtrane-sim  -DSCENARIO=examples/NAME.scn  -DPNG_DIR=folder
#   -DPICTURES=name,name,...
file(REMOVE_RECURSE ${PNG_DIR})
execute_process(
  COMMAND ${SIM} run ${SCENARIO} --png ${PNG_DIR}
  OUTPUT_VARIABLE trace
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "valtrane-sim run ${SCENARIO} --png exited with ${status}:\n${errors}")
endif()
string(REPLACE "," ";" pictures "${PICTURES}")
foreach(picture ${pictures})
  set(file ${PNG_DIR}/${picture}.png)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${SCENARIO}: no screenshot ${file}")
  endif()
  # The PNG signature: 89 50 4E 47 0D 0A 1A 0A.
  file(READ ${file} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG file (starts with ${signature})")
  endif()
  if(NOT trace MATCHES "screenshot +file=${picture}\\.png")
    message(FATAL_ERROR "the trace of ${SCENARIO} names no screenshot ${picture}.png")
  endif()
endforeach()
