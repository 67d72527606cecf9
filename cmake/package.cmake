# The release package (Windows builds): Valtrane-<version>-win64.zip in the
# build folder, holding what a player copies into the game's folder
# (Valtrane.asi, the default Valtrane.ini), INSTALL.txt and SHA256SUMS of the
# two, and nothing else: not the ScriptHookV.dll test double, not the
# simulator or the tests. The same commit gives the same zip, byte for byte.
#   cmake --build --preset mingw --target package

# The DLL alone: install(TARGETS) would add the import library of a shared
# library, which no player needs.
install(FILES $<TARGET_FILE:Valtrane> DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/Valtrane.ini DESTINATION .)
# Windows line endings, for whatever editor a player opens it with.
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/INSTALL.txt.in
  ${CMAKE_BINARY_DIR}/package/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/package/INSTALL.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Valtrane)
set(CPACK_PACKAGE_VENDOR Valtrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Valtrane, a Script Hook V menu for Grand Theft Auto V")
set(CPACK_SYSTEM_NAME win64)
set(VALTRANE_PACKAGE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_FILE_NAME ${VALTRANE_PACKAGE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The files at the top of the zip, as they go into the game's folder.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# No source package: the repository is the source.
set(CPACK_SOURCE_GENERATOR "")
# SHA256SUMS is written among the laid-out files before they are zipped;
# the zip is then given fixed times, order and modes (cmake/package/*.cmake).
# CPack hands its scripts the CPACK_* variables only.
find_program(VALTRANE_STRIP_NONDETERMINISM strip-nondeterminism)
if(NOT VALTRANE_STRIP_NONDETERMINISM)
  message(WARNING "Valtrane: strip-nondeterminism not found (bash scripts/setup.sh installs it): "
                  "the package's zip will hold the times it was made at")
endif()
set(CPACK_VALTRANE_CHECKSUMMED Valtrane.asi Valtrane.ini)
set(CPACK_VALTRANE_SOURCE_DATE_EPOCH ${VALTRANE_SOURCE_DATE_EPOCH})
set(CPACK_VALTRANE_STRIP_NONDETERMINISM ${VALTRANE_STRIP_NONDETERMINISM})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package/checksums.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package/fixed_times.cmake)
include(CPack)

# The package holds exactly its four files, the DLL the one built, the
# settings the default ones, SHA256SUMS true of both, every entry at the
# source's time (cpack makes a copy of it in a folder of the test's own, so
# that a package target running meanwhile is not disturbed).
add_test(NAME windows_package
  COMMAND ${CMAKE_COMMAND}
    -DCPACK=${CMAKE_CPACK_COMMAND}
    -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
    -DWORK=${CMAKE_BINARY_DIR}/package-check
    -DNAME=${VALTRANE_PACKAGE_NAME}.zip
    -DDLL=$<TARGET_FILE:Valtrane>
    -DINI=${PROJECT_SOURCE_DIR}/Valtrane.ini
    -DEPOCH=${VALTRANE_SOURCE_DATE_EPOCH}
    -DPRODUCT_VERSION=${VALTRANE_PRODUCT_VERSION}
    -P ${CMAKE_CURRENT_LIST_DIR}/check_package.cmake)
set_tests_properties(windows_package PROPERTIES LABELS "windows;package" TIMEOUT 120)

# The release is reproducible: copies of these sources built twice with the
# mingw preset, in folders of other path lengths, with other file times,
# umasks, time zones and locales, give this build's Valtrane.asi and zip to
# the byte (tests/package/build_twice.sh; about a minute with ccache warm).
# Made for the preset's own build folder, which the copies reproduce.
if(CMAKE_CROSSCOMPILING AND CMAKE_BINARY_DIR STREQUAL "${PROJECT_SOURCE_DIR}/build/mingw")
  find_program(VALTRANE_BASH bash)
  if(VALTRANE_BASH)
    add_test(NAME windows_reproducible
      COMMAND ${VALTRANE_BASH} ${PROJECT_SOURCE_DIR}/tests/package/build_twice.sh
        ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/reproducible
        "${VALTRANE_COMMIT}" ${VALTRANE_SOURCE_DATE_EPOCH}
        $<TARGET_FILE:Valtrane> ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${VALTRANE_PACKAGE_NAME}.zip)
    set_tests_properties(windows_reproducible PROPERTIES
      LABELS "windows;package;reproducible" TIMEOUT 900)
  endif()
endif()
