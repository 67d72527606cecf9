# Run by cpack once the zip is made (CPACK_POST_BUILD_SCRIPTS): Debian's
# strip-nondeterminism rewrites it with its entries in name order, every time
# in it the source's (CPACK_VALTRANE_SOURCE_DATE_EPOCH), the files' modes 644
# and no owner. The zip then is the same bytes from the same commit whenever,
# wherever and by whomever it is built. A zip's times are local times without
# a zone: they are written as UTC, whatever the builder's time zone.
foreach(var CPACK_PACKAGE_FILES CPACK_VALTRANE_SOURCE_DATE_EPOCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "fixed_times.cmake: ${var} is not set (run by cpack only)")
  endif()
endforeach()

if(NOT CPACK_VALTRANE_STRIP_NONDETERMINISM)
  message(WARNING "strip-nondeterminism was not found (bash scripts/setup.sh installs it): "
                  "the zip keeps the times and order it was made with")
  return()
endif()
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C
            ${CPACK_VALTRANE_STRIP_NONDETERMINISM} --type zip
            --timestamp ${CPACK_VALTRANE_SOURCE_DATE_EPOCH} ${zip}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip-nondeterminism failed on ${zip} (${result}):\n${output}")
  endif()
endforeach()
