# Fails when a checked-in generated file is not what its generator makes now:
#   cmake -DPYTHON=python3 -DGENERATOR=script.py -DLIST=controls.tsv
#         -DTABLE=control_bindings_table.cpp [-DREBIND=OLD=NEW -DWORK=folder]
#         -P check_generated_table.cmake
# With REBIND, the list is first copied into WORK with the line part OLD
# replaced by NEW (one binding moved), to show that such a change is caught.
if(REBIND)
  string(REPLACE "=" ";" rebind "${REBIND}")
  list(GET rebind 0 old)
  list(GET rebind 1 new)
  string(REPLACE "\\t" "\t" old "${old}")
  string(REPLACE "\\t" "\t" new "${new}")
  file(READ ${LIST} text)
  string(FIND "${text}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${LIST} holds no '${old}' to rebind")
  endif()
  string(REPLACE "${old}" "${new}" text "${text}")
  set(LIST ${WORK}/rebound-controls.tsv)
  file(WRITE ${LIST} "${text}")
endif()
execute_process(
  COMMAND ${PYTHON} ${GENERATOR} ${LIST}
  OUTPUT_VARIABLE generated
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${LIST} failed (${status}): ${error}")
endif()
file(READ ${TABLE} checked_in)
if(NOT generated STREQUAL checked_in)
  message(FATAL_ERROR "${TABLE} differs from what ${GENERATOR} makes of ${LIST}; "
    "run: python3 ${GENERATOR} ${LIST} > ${TABLE}")
endif()
