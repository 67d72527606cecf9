# Makes the release package with cpack into a folder of its own and checks it
# holds exactly Valtrane.asi, Valtrane.ini and INSTALL.txt at its top: the
# DLL as built, the default settings file, and an install text that names what
# a player needs to know.
#   cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DWORK=folder -DNAME=zip name
#         -DDLL=Valtrane.asi -DINI=Valtrane.ini -P check_package.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var CPACK CONFIG WORK NAME DLL INI)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()
set(zip ${WORK}/${NAME})
if(NOT EXISTS ${zip})
  message(FATAL_ERROR "cpack made no ${NAME}:\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot list ${zip}: ${errors}")
endif()
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" entries "${listing}")
list(SORT entries)
set(expected INSTALL.txt Valtrane.asi Valtrane.ini)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${NAME} holds [${entries}], not exactly [${expected}]")
endif()

set(unpacked ${WORK}/unpacked)
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
  WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
foreach(pair "Valtrane.asi=${DLL}" "Valtrane.ini=${INI}")
  string(REGEX REPLACE "=.*$" "" entry "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" original "${pair}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${unpacked}/${entry} ${original}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${NAME}: ${entry} is not ${original}")
  endif()
endforeach()

file(READ ${unpacked}/INSTALL.txt install_text)
# The settings' rows and defaults are tests/package's business.
foreach(needed "Script Hook V" "ScriptHookV.dll" "Valtrane.asi" "Valtrane.ini" "F3"
               "GTA5.exe" "dinput8.dll" "GTA5_Enhanced.exe" "xinput1_4.dll"
               "virtual-key" "0x" "octal" "instructionalButtons" "load a save")
  string(FIND "${install_text}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${NAME}: INSTALL.txt does not mention '${needed}'")
  endif()
endforeach()
message(STATUS "${NAME}: ${entries}")
