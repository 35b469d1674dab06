# Run by cpack after it has written the .deb. cpack gives the three members of the deb's ar
# archive the modes the builder's umask left on them; packed again in ar's deterministic mode,
# they get mode 644, owner 0 and time 0 whatever the umask, and the .deb the same bytes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(members_dir "${package}.members")
  file(REMOVE_RECURSE "${members_dir}")
  file(MAKE_DIRECTORY "${members_dir}")
  execute_process(COMMAND "${CPACK_DEB_ARCHIVER}" t "${package}"
                  OUTPUT_VARIABLE members OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" members "${members}")
  if(NOT members STREQUAL "debian-binary;control.tar.gz;data.tar.gz")
    message(FATAL_ERROR "${package} holds ${members}, not the three members of a .deb")
  endif()
  execute_process(COMMAND "${CPACK_DEB_ARCHIVER}" x "${package}"
                  WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${package}")
  execute_process(COMMAND "${CPACK_DEB_ARCHIVER}" rcD "${package}" ${members}
                  WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${members_dir}")
endforeach()
