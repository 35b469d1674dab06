# Run by cpack after it has written the tarball. cpack gives its members the owner of the
# builder, the times of the build and the modes the umask left on the folders; with the list of
# its files added, and packed again in name order, they get owner 0, modes 755 and 644, and the time of the last commit
# (SOURCE_DATE_EPOCH, or the time of the build without it), and the tarball the same bytes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(unpacked_dir "${package}.unpacked")
  file(REMOVE_RECURSE "${unpacked_dir}")
  file(MAKE_DIRECTORY "${unpacked_dir}")
  execute_process(COMMAND "${CPACK_TARBALL_TAR}" --extract --file "${package}" --directory "${unpacked_dir}"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB top_folder RELATIVE "${unpacked_dir}" "${unpacked_dir}/*")
  if(NOT top_folder STREQUAL CPACK_PACKAGE_FILE_NAME)
    message(FATAL_ERROR "${package} holds ${top_folder}, not the one folder ${CPACK_PACKAGE_FILE_NAME}")
  endif()
  # The list of what the tarball puts into a prefix, itself included, in the order a removal
  # takes: the files, then the folders, each before the one that holds it; the README's removal
  # command reads it.
  if(NOT CPACK_TARBALL_FILE_LIST)
    message(FATAL_ERROR "CPACK_TARBALL_FILE_LIST names no place for the list of the tarball's files")
  endif()
  set(file_list "${unpacked_dir}/${top_folder}/${CPACK_TARBALL_FILE_LIST}")
  file(WRITE "${file_list}" "")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${unpacked_dir}/${top_folder}"
       "${unpacked_dir}/${top_folder}/*")
  list(SORT entries)
  set(files "")
  set(folders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${unpacked_dir}/${top_folder}/${entry}")
      list(PREPEND folders "${entry}")
    else()
      list(APPEND files "${entry}")
    endif()
  endforeach()
  list(JOIN files "\n" files)
  list(JOIN folders "\n" folders)
  file(WRITE "${file_list}" "${files}\n${folders}\n")

  string(TIMESTAMP epoch "%s" UTC)
  file(REMOVE "${package}")
  # ustar keeps no time but the modification time; u=rwX,go=rX keeps the program executable.
  execute_process(COMMAND "${CPACK_TARBALL_TAR}" --create --format=ustar --sort=name
                          --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX
                          "--mtime=@${epoch}" --directory "${unpacked_dir}" "${top_folder}"
                  COMMAND "${CPACK_TARBALL_GZIP}" -9n
                  OUTPUT_FILE "${package}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${unpacked_dir}")
endforeach()
