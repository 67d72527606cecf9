# Compiles a caller of the eight runtime functions as Visual C++ compiles the
# plugin (clang's MSVC target: MSVC's name decoration, `long` of 32 bits,
# __declspec(dllimport)), against the mingw-w64 C++ and C headers and a
# stand-in <windows.h>, and requires the object's undefined symbols to be
# exactly the eight names ScriptHookV.dll exports (from the .def), each with
# the __imp_ prefix of a dllimport call: no more, no fewer, no other spelling.
#
# cmake -DCXX=<clang++> -DNM=<llvm-nm> -DSOURCE=<caller.cpp> -DOBJECT=<out.obj>
#       -DINCLUDES=<dir|dir...> -DSYSTEM_INCLUDES=<dir|dir...> -DDEF=<.def>
#       [-DDEFINES=<NAME|NAME...>] -P check_msvc_imports.cmake

cmake_minimum_required(VERSION 3.25)

foreach(var CXX NM SOURCE OBJECT INCLUDES SYSTEM_INCLUDES DEF)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "" OR "${${var}}" MATCHES "-NOTFOUND$")
    message(FATAL_ERROR "check_msvc_imports.cmake: ${var} is not set "
                        "(clang-14, llvm-14 and the mingw-w64 g++: bash scripts/setup.sh installs them)")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/runtime_exports.cmake)
valtrane_runtime_exports(${DEF} exports)
list(LENGTH exports export_count)
if(NOT export_count EQUAL 8)
  message(FATAL_ERROR "${DEF} lists ${export_count} exports, not the runtime's eight")
endif()
set(expected "")
foreach(name IN LISTS exports)
  list(APPEND expected "__imp_${name}")
endforeach()

# libstdc++'s configuration expects GCC's __STRICT_ANSI__ under -std=c++17,
# which clang's MSVC mode does not define.
set(arguments --target=x86_64-pc-windows-msvc -std=c++17 -nostdinc -D__STRICT_ANSI__
              -Wall -Wextra -Werror)
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" system_includes "${SYSTEM_INCLUDES}")
string(REPLACE "|" ";" defines "${DEFINES}")
foreach(dir IN LISTS includes)
  list(APPEND arguments -I${dir})
endforeach()
foreach(dir IN LISTS system_includes)
  list(APPEND arguments -isystem ${dir})
endforeach()
foreach(define IN LISTS defines)
  list(APPEND arguments -D${define})
endforeach()

execute_process(COMMAND ${CXX} ${arguments} -c ${SOURCE} -o ${OBJECT}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${CXX} for x86_64-pc-windows-msvc failed (${result}):\n${output}")
endif()

execute_process(COMMAND ${NM} --undefined-only --format=just-symbols ${OBJECT}
  OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} ${OBJECT} failed (${result}): ${errors}")
endif()
string(STRIP "${symbols}" symbols)
string(REPLACE "\n" ";" undefined "${symbols}")
list(SORT undefined)

foreach(name IN LISTS undefined)
  message(STATUS "  ${name}")
endforeach()
if(NOT undefined STREQUAL expected)
  set(missing ${expected})
  set(unexpected ${undefined})
  if(undefined)
    list(REMOVE_ITEM missing ${undefined})
  endif()
  list(REMOVE_ITEM unexpected ${expected})
  message(FATAL_ERROR "the MSVC build of runtime.h does not import exactly ScriptHookV.dll's eight names:\n"
                      "  missing: [${missing}]\n  unexpected: [${unexpected}]")
endif()
list(LENGTH undefined count)
message(STATUS "MSVC imports check passed: ${count} names, each __imp_ and as ${DEF} lists it")
