# Runs one example and compares its trace with the golden, byte for byte.
#   -DSIM=valtrane-sim  -DSCENARIO=examples/NAME.scn  -DFLAGS=--jsonl,...
#   -DGOLDEN=file  -DACTUAL=where the new trace is kept  -DDIFF=diff program
#   -DEMULATOR=program that runs SIM (Wine, for a cross-built valtrane-sim.exe)
#   -DRANDOM_KURUMA_COLOUR=ON  a Kuruma's colour channels may differ from the
#       golden's, but must each lie in 0-254: a program on another C runtime
#       draws other rand() numbers (plain and JSONL traces; a --natives trace
#       shows the draws in native arguments too, and is not compared this way)
# Fails when the example's expects fail, and shows a unified diff (its first
# lines) when the trace differs.
string(REPLACE "," ";" flags "${FLAGS}")
execute_process(
  COMMAND ${EMULATOR} ${SIM} run ${SCENARIO} ${flags}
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

# A trace with the colour of every Kuruma replaced by R,G,B, after checking
# each channel. The Kurumas are known by their spawn events' handles.
function(without_kuruma_colours file out_var)
  file(READ ${file} text)
  string(REGEX MATCHALL "spawn +vehicle=[0-9]+ model=KURUMA" text_spawns "${text}")
  string(REGEX MATCHALL "\"event\":\"spawn\",\"vehicle\":[0-9]+,\"model\":\"KURUMA\"" json_spawns "${text}")
  set(handles "")
  foreach(spawn IN LISTS text_spawns json_spawns)
    string(REGEX REPLACE "^.*vehicle\"?[=:]([0-9]+).*$" "\\1" handle "${spawn}")
    list(APPEND handles ${handle})
  endforeach()
  foreach(handle IN LISTS handles)
    # Plain: vehicle=H colour=R,G,B   JSONL: "vehicle":H,"colour":"R,G,B"
    set(text_form "vehicle=${handle} colour=")
    set(json_form "\"vehicle\":${handle},\"colour\":\"")
    foreach(form "${text_form}" "${json_form}")
      string(REGEX MATCHALL "${form}[0-9]+,[0-9]+,[0-9]+" colours "${text}")
      foreach(colour IN LISTS colours)
        string(REGEX REPLACE "^.*[=\"]([0-9]+),([0-9]+),([0-9]+)$" "\\1;\\2;\\3" channels "${colour}")
        foreach(channel IN LISTS channels)
          if(channel GREATER 254)
            message(FATAL_ERROR "${file}: a channel of the Kuruma's colour is not in 0-254: ${colour}")
          endif()
        endforeach()
      endforeach()
      string(REGEX REPLACE "${form}[0-9]+,[0-9]+,[0-9]+" "${form}R,G,B" text "${text}")
    endforeach()
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOLDEN} ${ACTUAL}
  RESULT_VARIABLE differs)
set(compared_golden ${GOLDEN})
set(compared_actual ${ACTUAL})
if(differs AND RANDOM_KURUMA_COLOUR)
  without_kuruma_colours(${GOLDEN} golden_text)
  without_kuruma_colours(${ACTUAL} actual_text)
  if(golden_text STREQUAL actual_text)
    set(differs 0)
  else()
    # What differs besides the colours, shown without them.
    set(compared_golden ${ACTUAL}.golden-without-kuruma-colours)
    set(compared_actual ${ACTUAL}.without-kuruma-colours)
    file(WRITE ${compared_golden} "${golden_text}")
    file(WRITE ${compared_actual} "${actual_text}")
  endif()
endif()
if(differs)
  # Printed as it is (message() would reflow the diff's lines); long diffs
  # are cut to their first 300 lines.
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${compared_golden} ${compared_actual} COMMAND head -n 300)
  endif()
  if(RANDOM_KURUMA_COLOUR)
    # Another build of the simulator: the golden is the native trace.
    set(hint "this build must give the native build's trace, whose golden the native tests check")
  else()
    set(hint "if the change is meant, run scripts/regen-goldens.sh and review the golden's diff")
  endif()
  message(FATAL_ERROR
    "the trace of ${SCENARIO} ${FLAGS} differs from ${GOLDEN} (diff above)\n"
    "new trace: ${ACTUAL}\n"
    "${hint}")
endif()
