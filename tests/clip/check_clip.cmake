# Plays a scenario twice with --clip and checks the clip:
#   - the run passes and its trace is the golden's (a clip changes nothing);
#   - the command states "N frames of WxH, S s, B bytes", and giflib reads
#     back a looping GIF of N frames of WxH whose delays add up to S seconds;
#   - the file is B bytes, fewer than MAX_BYTES, and the same both times.
#   cmake -DSIM=valtrane-sim -DINFO=clip_info -DSCENARIO=file -DGOLDEN=trace
#         -DWORK=folder -DMAX_BYTES=n [-DFLAGS=a,b] -P check_clip.cmake
foreach(var SIM INFO SCENARIO GOLDEN WORK MAX_BYTES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_clip.cmake: ${var} is not set")
  endif()
endforeach()
string(REPLACE "," ";" flags "${FLAGS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

foreach(run first second)
  string(TIMESTAMP started "%s")
  execute_process(COMMAND ${SIM} run ${SCENARIO} --clip ${WORK}/${run}.gif ${flags}
    OUTPUT_FILE ${WORK}/${run}.trace ERROR_VARIABLE said RESULT_VARIABLE status)
  string(TIMESTAMP ended "%s")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "valtrane-sim run ${SCENARIO} --clip exited with ${status}:\n${said}")
  endif()
  math(EXPR seconds "${ended} - ${started}")
  message(STATUS "${run} run with its clip: about ${seconds} s; ${said}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${run}.trace ${GOLDEN}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the trace with --clip (${WORK}/${run}.trace) is not ${GOLDEN}")
  endif()
endforeach()

if(NOT said MATCHES "clip [^\n]*: ([0-9]+) frames of ([0-9]+)x([0-9]+), ([0-9]+)\\.([0-9][0-9]) s, ([0-9]+) bytes")
  message(FATAL_ERROR "valtrane-sim did not state the clip's frames, size, length and bytes:\n${said}")
endif()
set(frames ${CMAKE_MATCH_1})
set(width ${CMAKE_MATCH_2})
set(height ${CMAKE_MATCH_3})
math(EXPR centiseconds "${CMAKE_MATCH_4} * 100 + ${CMAKE_MATCH_5}")
set(bytes ${CMAKE_MATCH_6})

execute_process(COMMAND ${INFO} ${WORK}/first.gif
  OUTPUT_VARIABLE info ERROR_VARIABLE errors RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "giflib cannot read the clip: ${errors}")
endif()
if(NOT info MATCHES "^([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+) loops$")
  message(FATAL_ERROR "the clip is not a looping GIF: ${info}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL frames OR NOT CMAKE_MATCH_2 EQUAL width OR NOT CMAKE_MATCH_3 EQUAL height)
  message(FATAL_ERROR "the clip holds ${CMAKE_MATCH_1} frames of ${CMAKE_MATCH_2}x${CMAKE_MATCH_3}, "
                      "not the ${frames} of ${width}x${height} stated")
endif()
# Delays are whole centiseconds, each rounded so that the running total
# stays within half of one of the game's time.
math(EXPR off "${CMAKE_MATCH_4} - ${centiseconds}")
if(off GREATER 1 OR off LESS -1)
  message(FATAL_ERROR "the clip's delays add up to ${CMAKE_MATCH_4} cs, not the ${centiseconds} stated")
endif()
file(SIZE ${WORK}/first.gif size)
if(NOT size EQUAL bytes)
  message(FATAL_ERROR "the clip is ${size} bytes, not the ${bytes} stated")
endif()
if(NOT size LESS MAX_BYTES)
  message(FATAL_ERROR "the clip is ${size} bytes, not under ${MAX_BYTES}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.gif ${WORK}/second.gif
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "two runs gave different clips: ${WORK}/first.gif ${WORK}/second.gif")
endif()
message(STATUS "clip: ${frames} frames of ${width}x${height}, ${centiseconds} cs, ${size} bytes, the same twice")
