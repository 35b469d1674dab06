# Read by cpack once for each generator.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Only the Debian package carries lintian's overrides.
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_INSTALL_CMAKE_PROJECTS_DEB}")
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  # The tarball's folder is a prefix of its own: bin/ and share/ directly inside.
  set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()
