# Read by cpack once for each generator.
if(CPACK_GENERATOR STREQUAL "NSIS")
  # The installer's name tells it from the ZIP.
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # A ZIP stores its members' times as local time: the same bytes in every time zone.
  set(ENV{TZ} UTC)
endif()
