# valtrane_example_tests(PREFIX <prefix> [EMULATOR <program>] [RANDOM_KURUMA_COLOUR]
#                        [PROPERTIES <test properties>...])
#
# One test per example and pinned golden, each playing the scenario with the
# built valtrane-sim from the source root (so that ini-file paths resolve) and
# comparing its trace with the golden (compare_trace.cmake):
#   examples/NAME.scn                   -> <prefix>.NAME         (examples/golden/NAME.trace)
#   examples/golden/NAME.jsonl          -> <prefix>.NAME.jsonl   (--jsonl)
#   examples/golden/NAME.natives.trace  -> <prefix>.NAME.natives (--natives)
# A golden in another format exists only where someone chose to pin one; its
# presence is what makes the test. With RANDOM_KURUMA_COLOUR a Kuruma's colour
# may differ (another C runtime's rand), and a --natives golden that spawns a
# Kuruma, whose native arguments show the draws, is left out.
function(valtrane_example_tests)
  cmake_parse_arguments(ARG "RANDOM_KURUMA_COLOUR" "PREFIX;EMULATOR" "PROPERTIES" ${ARGN})
  find_program(VALTRANE_DIFF diff)
  set(examples_dir ${PROJECT_SOURCE_DIR}/examples)
  set(golden_dir ${examples_dir}/golden)
  file(GLOB scenarios CONFIGURE_DEPENDS ${examples_dir}/*.scn)
  file(GLOB jsonl CONFIGURE_DEPENDS ${golden_dir}/*.jsonl)
  file(GLOB natives CONFIGURE_DEPENDS ${golden_dir}/*.natives.trace)

  set(tests)
  foreach(path ${scenarios})
    get_filename_component(name ${path} NAME_WE)
    list(APPEND tests "${name}|${name}|${golden_dir}/${name}.trace|")
  endforeach()
  foreach(path ${jsonl})
    get_filename_component(name ${path} NAME_WE)
    list(APPEND tests "${name}.jsonl|${name}|${path}|--jsonl")
  endforeach()
  foreach(path ${natives})
    get_filename_component(name ${path} NAME_WE)
    if(ARG_RANDOM_KURUMA_COLOUR)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
      file(STRINGS ${path} kuruma_spawns REGEX "spawn +vehicle=[0-9]+ model=KURUMA")
      if(kuruma_spawns)
        continue()
      endif()
    endif()
    list(APPEND tests "${name}.natives|${name}|${path}|--natives")
  endforeach()

  foreach(entry ${tests})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 suffix)
    list(GET fields 1 scenario)
    list(GET fields 2 golden)
    list(GET fields 3 flag)
    set(test ${ARG_PREFIX}.${suffix})
    add_test(NAME ${test}
      COMMAND ${CMAKE_COMMAND}
        "-DEMULATOR=${ARG_EMULATOR}"
        -DSIM=$<TARGET_FILE:valtrane-sim>
        -DSCENARIO=examples/${scenario}.scn
        -DFLAGS=${flag}
        -DGOLDEN=${golden}
        -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/${test}.out
        -DDIFF=${VALTRANE_DIFF}
        -DRANDOM_KURUMA_COLOUR=${ARG_RANDOM_KURUMA_COLOUR}
        -P ${PROJECT_SOURCE_DIR}/tests/examples/compare_trace.cmake
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${test} PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES})
    set_property(TEST ${test} APPEND PROPERTY LABELS examples)
  endforeach()
endfunction()
