# Windows builds (mingw-w64 cross build, or Visual Studio's CMake support):
# Valtrane.asi bound to ScriptHookV.dll, the check of its PE headers, and the
# Windows-only tests (the simulator's ScriptHookV.dll test double under Wine).

# Every program and library of a Windows build lands in one folder, laid out
# like the game's: Valtrane.asi next to ScriptHookV.dll (here the test double),
# so the loader finds the double when a test loads the plugin.
if(NOT CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

if(MSVC)
  # The static C runtime (/MT): the C and C++ runtimes go inside Valtrane.asi,
  # so no vcruntime or UCRT redistributable is needed on the player's machine.
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  set_property(TARGET valtrane_plugin PROPERTY MSVC_RUNTIME_LIBRARY "${CMAKE_MSVC_RUNTIME_LIBRARY}")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # libstdc++, libgcc and winpthread go inside each DLL and program, so nothing
  # needs libstdc++-6.dll, libgcc_s_seh-1.dll or libwinpthread-1.dll.
  add_link_options(-static)
endif()

# --- ScriptHookV.dll's import library, from the .def of its eight exports ----
set(VALTRANE_SCRIPTHOOKV_DEF ${PROJECT_SOURCE_DIR}/src/runtime/ScriptHookV.def)
if(MSVC)
  set(VALTRANE_SCRIPTHOOKV_IMPLIB ${CMAKE_BINARY_DIR}/implib/ScriptHookV.lib)
  add_custom_command(
    OUTPUT ${VALTRANE_SCRIPTHOOKV_IMPLIB}
    COMMAND ${CMAKE_AR} /nologo /def:${VALTRANE_SCRIPTHOOKV_DEF} /machine:x64
            /out:${VALTRANE_SCRIPTHOOKV_IMPLIB}
    DEPENDS ${VALTRANE_SCRIPTHOOKV_DEF}
    COMMENT "Import library of ScriptHookV.dll (lib /def)"
    VERBATIM)
else()
  if(NOT CMAKE_DLLTOOL)
    message(FATAL_ERROR "dlltool is needed to make ScriptHookV.dll's import library")
  endif()
  set(VALTRANE_SCRIPTHOOKV_IMPLIB ${CMAKE_BINARY_DIR}/implib/libScriptHookV.a)
  add_custom_command(
    OUTPUT ${VALTRANE_SCRIPTHOOKV_IMPLIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/implib
    COMMAND ${CMAKE_DLLTOOL} -d ${VALTRANE_SCRIPTHOOKV_DEF} -l ${VALTRANE_SCRIPTHOOKV_IMPLIB}
            -D ScriptHookV.dll
    DEPENDS ${VALTRANE_SCRIPTHOOKV_DEF}
    COMMENT "Import library of ScriptHookV.dll (dlltool)"
    VERBATIM)
endif()
add_custom_target(valtrane_scripthookv_implib DEPENDS ${VALTRANE_SCRIPTHOOKV_IMPLIB})

# --- Valtrane.asi ------------------------------------------------------------
add_library(Valtrane SHARED $<TARGET_OBJECTS:valtrane_plugin>)
set_target_properties(Valtrane PROPERTIES
  PREFIX ""
  SUFFIX ".asi"
  OUTPUT_NAME Valtrane
  LINKER_LANGUAGE CXX)
add_dependencies(Valtrane valtrane_scripthookv_implib)

# --- The source it is built from: a commit and its time ---------------------
# A player's file names the commit it was built from (its ProductVersion,
# 1.1.0+g1a2b3c4), and every time inside the DLL and the zip is that commit's
# time, so that building the same commit anywhere gives the same bytes. The
# time follows the reproducible-builds convention: SOURCE_DATE_EPOCH when set
# at configure time, else the commit's. Outside a clone (a copy of the files),
# VALTRANE_SOURCE_COMMIT names the commit, and the time falls back to that of
# CMakeLists.txt; the configure output says what was taken.
set(VALTRANE_SOURCE_COMMIT "" CACHE STRING
  "Abbreviated hash of the commit the sources are, for a build outside a git clone (empty: ask git)")
set(VALTRANE_SOURCE_TIME_FROM "")
set(valtrane_git_commit "")
find_program(VALTRANE_GIT git)
if(VALTRANE_GIT AND VALTRANE_SOURCE_COMMIT STREQUAL "")
  # Only a clone whose top is this source folder: a copy of the sources
  # inside some other clone is not that clone's HEAD.
  execute_process(COMMAND ${VALTRANE_GIT} rev-parse --show-toplevel HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE valtrane_git_out ERROR_QUIET RESULT_VARIABLE valtrane_git_result)
  string(REPLACE "\n" ";" valtrane_git_out "${valtrane_git_out}")
  list(LENGTH valtrane_git_out valtrane_git_lines)
  if(valtrane_git_result EQUAL 0 AND valtrane_git_lines GREATER_EQUAL 2)
    list(GET valtrane_git_out 0 valtrane_git_top)
    list(GET valtrane_git_out 1 valtrane_git_head)
    file(REAL_PATH "${valtrane_git_top}" valtrane_git_top)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" valtrane_source_real)
    if(valtrane_git_top STREQUAL valtrane_source_real AND valtrane_git_head MATCHES "^[0-9a-f]+$")
      # Seven digits whatever the clone's size (git's own abbreviation grows
      # with the number of objects, which two clones need not share).
      string(SUBSTRING "${valtrane_git_head}" 0 7 valtrane_git_commit)
      execute_process(COMMAND ${VALTRANE_GIT} log -1 --format=%ct HEAD
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE valtrane_git_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      # Configure again when HEAD moves: a commit, a checkout. The branch's
      # own ref moves on a commit; HEAD on a checkout.
      execute_process(COMMAND ${VALTRANE_GIT} symbolic-ref -q HEAD
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE branch_ref
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      foreach(ref HEAD packed-refs ${branch_ref})
        execute_process(COMMAND ${VALTRANE_GIT} rev-parse --path-format=absolute --git-path ${ref}
          WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ref_path
          OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(EXISTS "${ref_path}")
          set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ref_path}")
        endif()
      endforeach()
    endif()
  endif()
endif()
if(NOT VALTRANE_SOURCE_COMMIT STREQUAL "")
  if(NOT VALTRANE_SOURCE_COMMIT MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "VALTRANE_SOURCE_COMMIT='${VALTRANE_SOURCE_COMMIT}' is no commit hash")
  endif()
  string(SUBSTRING "${VALTRANE_SOURCE_COMMIT}" 0 7 VALTRANE_COMMIT)
  set(valtrane_commit_from "VALTRANE_SOURCE_COMMIT")
elseif(valtrane_git_commit)
  set(VALTRANE_COMMIT ${valtrane_git_commit})
  set(valtrane_commit_from "git")
else()
  set(VALTRANE_COMMIT "")
  set(valtrane_commit_from "nowhere: not a git clone, and VALTRANE_SOURCE_COMMIT is not set")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(VALTRANE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(VALTRANE_SOURCE_TIME_FROM "SOURCE_DATE_EPOCH")
elseif(valtrane_git_commit AND valtrane_git_time MATCHES "^[0-9]+$")
  set(VALTRANE_SOURCE_DATE_EPOCH "${valtrane_git_time}")
  set(VALTRANE_SOURCE_TIME_FROM "the commit")
else()
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt VALTRANE_SOURCE_DATE_EPOCH "%s" UTC)
  set(VALTRANE_SOURCE_TIME_FROM "CMakeLists.txt's modification time (no commit, no SOURCE_DATE_EPOCH)")
endif()
if(NOT VALTRANE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH='${VALTRANE_SOURCE_DATE_EPOCH}' is not a count of seconds")
endif()
if(VALTRANE_COMMIT)
  set(VALTRANE_PRODUCT_VERSION "${PROJECT_VERSION}+g${VALTRANE_COMMIT}")
else()
  set(VALTRANE_PRODUCT_VERSION "${PROJECT_VERSION}+unknown")
endif()
set(valtrane_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${VALTRANE_SOURCE_DATE_EPOCH})
string(TIMESTAMP valtrane_source_date "%Y-%m-%d %H:%M:%S UTC" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${valtrane_saved_epoch}")
message(STATUS "Valtrane ${VALTRANE_PRODUCT_VERSION}: commit from ${valtrane_commit_from}; "
               "times ${VALTRANE_SOURCE_DATE_EPOCH} (${valtrane_source_date}) from ${VALTRANE_SOURCE_TIME_FROM}")

# Its version resource: src/entry/Valtrane.rc, one file for windres and rc,
# takes the numbers of project(Valtrane VERSION ...) and the commit from a
# header written here.
enable_language(RC)
foreach(part PATCH TWEAK)
  set(VALTRANE_VERSION_${part} "${PROJECT_VERSION_${part}}")
  if(VALTRANE_VERSION_${part} STREQUAL "")
    set(VALTRANE_VERSION_${part} 0)
  endif()
endforeach()
# The same product version in a recording's header (src/runtime/recording.cpp).
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/runtime/recording.cpp PROPERTIES
  COMPILE_DEFINITIONS "VALTRANE_PRODUCT_VERSION=\"${VALTRANE_PRODUCT_VERSION}\"")
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in
  ${CMAKE_BINARY_DIR}/generated/valtrane_version.h @ONLY)
target_sources(Valtrane PRIVATE ${PROJECT_SOURCE_DIR}/src/entry/Valtrane.rc)
# windres tells the build nothing of what it includes: a new commit rewrites
# the header (configure_file leaves an unchanged one alone), and the resource
# must follow.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/entry/Valtrane.rc PROPERTIES
  OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/valtrane_version.h)
target_include_directories(Valtrane PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(Valtrane PRIVATE ${VALTRANE_SCRIPTHOOKV_IMPLIB})
if(MSVC)
  target_link_options(Valtrane PRIVATE /DYNAMICBASE /NXCOMPAT /HIGHENTROPYVA)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # ASLR with 64-bit entropy and DEP, as every DLL loaded into the game should
  # allow. The plugin is found by its file name and entered through DllMain, so
  # it exports nothing (GNU ld would otherwise export every global symbol).
  # Release builds drop the symbol table the shipped file does not need.
  target_link_options(Valtrane PRIVATE
    -Wl,--dynamicbase,--nxcompat,--high-entropy-va
    -Wl,--exclude-all-symbols
    $<$<CONFIG:Release,MinSizeRel>:-s>)
  # GNU ld writes the PE header's and the export table's time stamps from
  # SOURCE_DATE_EPOCH when it is set, the time of the link otherwise: set to
  # the source's time for this link alone, whatever the caller's environment.
  set_target_properties(Valtrane PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${VALTRANE_SOURCE_DATE_EPOCH}")
endif()

# --- Tests --------------------------------------------------------------------
enable_testing()

# The PE check reads the finished DLL with objdump: GNU binutils only.
if(CMAKE_OBJDUMP AND NOT MSVC)
  # Which C runtime mingw-w64 links by default: msvcrt.dll, or the UCRT.
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles([=[
    #include <cstdlib>
    #ifndef _UCRT
    #error msvcrt
    #endif
    int main() { return 0; }]=] VALTRANE_MINGW_UCRT)
  if(VALTRANE_MINGW_UCRT)
    set(VALTRANE_EXPECTED_CRT ucrt)
  else()
    set(VALTRANE_EXPECTED_CRT msvcrt)
  endif()
  add_test(NAME windows_pe_check
    COMMAND ${CMAKE_COMMAND}
      -DOBJDUMP=${CMAKE_OBJDUMP}
      -DDLL=$<TARGET_FILE:Valtrane>
      -DDEF=${VALTRANE_SCRIPTHOOKV_DEF}
      -DCRT=${VALTRANE_EXPECTED_CRT}
      -P ${PROJECT_SOURCE_DIR}/cmake/check_pe.cmake)
  set_tests_properties(windows_pe_check PROPERTIES LABELS "windows")
endif()

# Windows programs of a cross build run under Wine, in a prefix inside the
# build folder so that no user's own Wine set-up is touched or needed.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(VALTRANE_WINE64 wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
  get_filename_component(valtrane_wine_dir "${VALTRANE_WINE64}" DIRECTORY)
  find_program(VALTRANE_WINESERVER NAMES wineserver wineserver64
    HINTS ${valtrane_wine_dir} PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  if(VALTRANE_WINE64 AND VALTRANE_WINESERVER)
    # No debug channels, a prefix of the build's own, and no prompts to
    # install Wine's Mono or Gecko, which no program here needs.
    set(valtrane_wine_environment [=[
WINEPREFIX='@CMAKE_BINARY_DIR@/wine'
WINEDEBUG=-all
WINEDLLOVERRIDES='mscoree,mshtml='
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES]=])
    set(VALTRANE_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
    file(CONFIGURE OUTPUT ${VALTRANE_WINE_RUN} @ONLY CONTENT "#!/bin/sh
# Runs a Windows program of this build under Wine (made by cmake/windows.cmake).
${valtrane_wine_environment}
exec '@VALTRANE_WINE64@' \"$@\"
")
    # Makes the prefix on first use (10-20 s), and keeps one Wine server (with
    # Wine's own background programs) up until 30 s after its last program
    # ends: tests that follow each other share it instead of starting Wine
    # anew each time. Those long-lived processes write to a log file, not to
    # the caller's output: ctest waits for every holder of a test's output to
    # close it, which would hold each test until the server exits.
    set(VALTRANE_WINE_START ${CMAKE_BINARY_DIR}/wine-start.sh)
    file(CONFIGURE OUTPUT ${VALTRANE_WINE_START} @ONLY CONTENT "#!/bin/sh
# Prepares Wine for this build's tests (made by cmake/windows.cmake).
${valtrane_wine_environment}
log='@CMAKE_BINARY_DIR@/wine-start.log'
mkdir -p \"$WINEPREFIX\" || exit 1
# Fails when a server for the prefix runs already, which is as good.
'@VALTRANE_WINESERVER@' -p30 >\"$log\" 2>&1 </dev/null
'@VALTRANE_WINE64@' wineboot --init >>\"$log\" 2>&1 </dev/null || { cat \"$log\"; exit 1; }
")
    foreach(script ${VALTRANE_WINE_RUN} ${VALTRANE_WINE_START})
      file(CHMOD ${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
           GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endforeach()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VALTRANE_WINE_RUN})
  endif()
endif()

# Windows tests can run where Windows programs can: natively, or under Wine.
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
  set(VALTRANE_WINDOWS_CAN_RUN ON)
else()
  set(VALTRANE_WINDOWS_CAN_RUN OFF)
endif()
# The mingw preset asks for them, so that a machine without Wine fails at
# configure time instead of quietly skipping the tests.
option(VALTRANE_REQUIRE_WINDOWS_TESTS "Fail unless the Windows tests can run (Wine in a cross build)" OFF)
if(NOT VALTRANE_WINDOWS_CAN_RUN)
  if(VALTRANE_REQUIRE_WINDOWS_TESTS)
    message(FATAL_ERROR "Valtrane: cannot run Windows programs: wine64 and wineserver not found "
                        "(bash scripts/setup.sh installs them)")
  endif()
  message(STATUS "Valtrane: no way to run Windows programs (wine64); only the PE check runs")
endif()
