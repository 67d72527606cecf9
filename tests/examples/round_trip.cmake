# One example's round trip: played with recording switched on (as a player's
# Valtrane.ini would switch it on), then each recording it left replayed by
# the native valtrane-sim, which must find every call the same (exit 0).
# The play's own expectations may fail where a scenario counts on having no
# Valtrane.ini: the recording needs one, and the replay is what is checked.
#   -DSIM=valtrane-sim that plays (native, or a Windows build under EMULATOR)
#   -DEMULATOR=the wrapper that runs SIM (empty: none)
#   -DREPLAY=the native valtrane-sim that replays (where it does not exist,
#    SIM replays under EMULATOR)
#   -DSCENARIO=examples/NAME.scn  -DRECORDING=where the recording goes, in a
#    folder of its own (a second one beside it: NAME-2.vrec...)
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
get_filename_component(folder ${RECORDING} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(GLOB earlier ${folder}/*.vrec)
if(earlier)
  file(REMOVE ${earlier})
endif()
execute_process(COMMAND ${emulator} ${SIM} run --record ${RECORDING} ${SCENARIO}
  RESULT_VARIABLE played OUTPUT_QUIET ERROR_VARIABLE play_errors)
if(NOT played MATCHES "^[01]$" OR NOT EXISTS ${RECORDING})
  message(FATAL_ERROR "${SCENARIO} with --record: exit ${played}, no ${RECORDING}\n${play_errors}")
endif()
file(GLOB recordings ${folder}/*.vrec)
if(EXISTS "${REPLAY}")
  set(replayer ${REPLAY})
else()
  set(replayer ${emulator} ${SIM})
endif()
foreach(recording ${recordings})
  execute_process(COMMAND ${replayer} replay ${recording} RESULT_VARIABLE replayed OUTPUT_QUIET
    ERROR_VARIABLE replay_report)
  if(NOT replayed EQUAL 0)
    message(FATAL_ERROR "replay ${recording}: exit ${replayed}\n${replay_report}")
  endif()
  message(STATUS "${replay_report}")
endforeach()
