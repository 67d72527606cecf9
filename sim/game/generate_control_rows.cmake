# Turns the game's control list (data/controls.tsv: index, name, keyboard
# inputs, pad input, tab-separated) into C++ rows for control_bindings.cpp:
#
#   cmake -DINPUT=controls.tsv -DOUTPUT=control_rows.inc -P generate_control_rows.cmake
#
# Each row keeps the list's own texts; control_bindings.cpp reads the input
# names. Lines starting with '#' and the header line are skipped. A row that is
# not four fields, or whose index does not follow the one before, stops the
# build: the game reads its controls by index, so a gap would shift them all.
cmake_minimum_required(VERSION 3.25)

file(READ "${INPUT}" text)
# CMake lists group elements inside square brackets, and the list has '[' and
# ']' as key names; stand them in for the split and put them back per row.
string(REPLACE "[" "@OPEN@" text "${text}")
string(REPLACE "]" "@CLOSE@" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(rows "")
set(expected 0)
set(line_number 0)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  if(line STREQUAL "" OR line MATCHES "^#" OR line MATCHES "^index\t")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t([A-Z0-9_]+)\t([^\t]*)\t([^\t]*)$")
    message(FATAL_ERROR "${INPUT}:${line_number}: not 'index<TAB>name<TAB>keyboard<TAB>pad'")
  endif()
  set(index "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  set(keys "${CMAKE_MATCH_3}")
  set(pad "${CMAKE_MATCH_4}")
  if(NOT index EQUAL expected)
    message(FATAL_ERROR "${INPUT}:${line_number}: control ${index} where ${expected} was expected")
  endif()
  foreach(field keys pad)
    string(REPLACE "@OPEN@" "[" ${field} "${${field}}")
    string(REPLACE "@CLOSE@" "]" ${field} "${${field}}")
    string(REPLACE "\\" "\\\\" ${field} "${${field}}")
    string(REPLACE "\"" "\\\"" ${field} "${${field}}")
  endforeach()
  string(APPEND rows "    {${index}, \"${name}\", \"${keys}\", \"${pad}\"},\n")
  math(EXPR expected "${expected} + 1")
endforeach()

if(expected EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no controls")
endif()

get_filename_component(list_name "${INPUT}" NAME)
set(content "// Generated from ${list_name} by generate_control_rows.cmake; edit the list, not this file.\n${rows}")
# Rewritten only when it changes, so an untouched list rebuilds nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
