# Run by cpack once the package's files are laid out (CPACK_PRE_BUILD_SCRIPTS):
# writes SHA256SUMS beside them, one line per file a player copies into the
# game's folder, in the format `sha256sum -c` reads ("<hash>  <name>").
# The hashes are of the very files the zip gets.
foreach(var CPACK_TEMPORARY_DIRECTORY CPACK_VALTRANE_CHECKSUMMED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "checksums.cmake: ${var} is not set (run by cpack only)")
  endif()
endforeach()

set(sums "")
foreach(name IN LISTS CPACK_VALTRANE_CHECKSUMMED)
  set(path ${CPACK_TEMPORARY_DIRECTORY}/${name})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "checksums.cmake: the package has no ${name}")
  endif()
  file(SHA256 ${path} hash)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE ${CPACK_TEMPORARY_DIRECTORY}/SHA256SUMS "${sums}")
