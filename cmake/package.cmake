# The release package (Windows builds): Valtrane-<version>-win64.zip in the
# build folder, holding what a player copies into the game's folder
# (Valtrane.asi, the default Valtrane.ini) and INSTALL.txt, and nothing else:
# not the ScriptHookV.dll test double, not the simulator or the tests.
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
include(CPack)

# The package holds exactly its three files, the DLL the one built, the
# settings the default ones (cpack makes a copy of it in a folder of the test's
# own, so that a package target running meanwhile is not disturbed).
add_test(NAME windows_package
  COMMAND ${CMAKE_COMMAND}
    -DCPACK=${CMAKE_CPACK_COMMAND}
    -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake
    -DWORK=${CMAKE_BINARY_DIR}/package-check
    -DNAME=${VALTRANE_PACKAGE_NAME}.zip
    -DDLL=$<TARGET_FILE:Valtrane>
    -DINI=${PROJECT_SOURCE_DIR}/Valtrane.ini
    -P ${CMAKE_CURRENT_LIST_DIR}/check_package.cmake)
set_tests_properties(windows_package PROPERTIES LABELS "windows;package" TIMEOUT 120)
