# valtrane_runtime_exports(<def> <out-var>): the names a module-definition file
# lists after EXPORTS, one per line (';' starts a comment; a name may be quoted,
# and anything after it, such as @ordinal, is dropped), sorted. The import
# checks take ScriptHookV.dll's eight names from src/runtime/ScriptHookV.def
# through this, so that the .def stays their one list.
function(valtrane_runtime_exports def out_var)
  file(STRINGS ${def} def_lines)
  set(names "")
  set(in_exports FALSE)
  foreach(line IN LISTS def_lines)
    string(REGEX REPLACE ";.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    elseif(line STREQUAL "EXPORTS")
      set(in_exports TRUE)
    elseif(in_exports)
      string(REGEX REPLACE "^\"([^\"]*)\".*$" "\\1" line "${line}")
      string(REGEX REPLACE "[ \t].*$" "" line "${line}")
      list(APPEND names "${line}")
    endif()
  endforeach()
  list(SORT names)
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()
