# Makes the release package with cpack into a folder of its own and checks it
# holds exactly INSTALL.txt, SHA256SUMS, Valtrane.asi and Valtrane.ini at its
# top, in that order: the DLL as built, the default settings file, the
# checksums of both as `sha256sum -c` reads them, and an install text that
# names what a player needs to know; every entry at the source's time (EPOCH)
# with mode 644, as strip-nondeterminism leaves them.
#   cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DWORK=folder -DNAME=zip name
#         -DDLL=Valtrane.asi -DINI=Valtrane.ini -DEPOCH=seconds
#         -DPRODUCT_VERSION=1.1.0+g1a2b3c4 -P check_package.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var CPACK CONFIG WORK NAME DLL INI EPOCH PRODUCT_VERSION)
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
set(expected INSTALL.txt SHA256SUMS Valtrane.asi Valtrane.ini)
if(NOT entries STREQUAL expected)
  message(FATAL_ERROR "${NAME} holds [${entries}], not exactly [${expected}] in that order")
endif()

# Each entry's mode and time, as zipinfo shows them in UTC: the source's
# time (to the two seconds a zip's time keeps), whatever the time of the
# build, and the same mode whatever the umask.
find_program(ZIPINFO unzip)
if(ZIPINFO)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIPINFO} -Z -T ${zip}
    OUTPUT_VARIABLE details ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "unzip -Z -T ${zip} failed: ${errors}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
  string(TIMESTAMP day "%Y%m%d" UTC)
  string(TIMESTAMP clock "%H%M" UTC)
  string(TIMESTAMP second "%S" UTC)
  math(EXPR even_second "${second} - ${second} % 2")
  foreach(entry IN LISTS expected)
    string(REGEX MATCH "\n(-[-rwx]+) [^\n]* ([0-9]+\\.[0-9]+) ${entry}\n" line "\n${details}")
    if(NOT line)
      message(FATAL_ERROR "${NAME}: no line for ${entry} in zipinfo's listing:\n${details}")
    endif()
    set(mode ${CMAKE_MATCH_1})
    set(time ${CMAKE_MATCH_2})
    if(NOT mode STREQUAL "-rw-r--r--")
      message(FATAL_ERROR "${NAME}: ${entry} has mode ${mode}, not -rw-r--r--")
    endif()
    if(NOT time MATCHES "^${day}\\.${clock}(${second}|0?${even_second})$")
      message(FATAL_ERROR "${NAME}: ${entry} is dated ${time}, not the source's time "
                          "${day}.${clock}${second} (SOURCE_DATE_EPOCH ${EPOCH})")
    endif()
  endforeach()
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

# SHA256SUMS: a line per file a player copies, "<hash>  <name>", each hash
# the file's in the zip.
file(READ ${unpacked}/SHA256SUMS sums)
set(expected_sums "")
foreach(entry Valtrane.asi Valtrane.ini)
  file(SHA256 ${unpacked}/${entry} hash)
  string(APPEND expected_sums "${hash}  ${entry}\n")
endforeach()
if(NOT sums STREQUAL expected_sums)
  message(FATAL_ERROR "${NAME}: SHA256SUMS reads\n${sums}\nnot the files' own\n${expected_sums}")
endif()
find_program(SHA256SUM sha256sum)
if(SHA256SUM)
  execute_process(COMMAND ${SHA256SUM} -c --strict SHA256SUMS WORKING_DIRECTORY ${unpacked}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME}: sha256sum -c SHA256SUMS failed:\n${output}")
  endif()
endif()

file(READ ${unpacked}/INSTALL.txt install_text)
# The settings' rows and defaults are tests/package's business.
foreach(needed "Script Hook V" "ScriptHookV.dll" "Valtrane.asi" "Valtrane.ini" "F3"
               "GTA5.exe" "dinput8.dll" "GTA5_Enhanced.exe" "xinput1_4.dll"
               "virtual-key" "0x" "octal" "instructionalButtons" "load a save"
               "Story Mode" "GTA Online" "SHA256SUMS" "certutil -hashfile Valtrane.asi SHA256"
               "Get-FileHash" "${PRODUCT_VERSION}")
  string(FIND "${install_text}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${NAME}: INSTALL.txt does not mention '${needed}'")
  endif()
endforeach()
message(STATUS "${NAME}: ${entries}")
