# The Linux program and its packages: the program, its manual pages in English and Russian, a
# menu entry with the icon, and the documents a package carries, as a Debian package, an RPM
# package and a tarball, all three from the same install rules.
include(GNUInstallDirs)

# Whatever the builder's umask, the installed tree and the package have the modes Debian
# expects; install() gives files fixed modes already.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS winding-length DESTINATION "${CMAKE_INSTALL_BINDIR}")
# A stripped install (cpack, cmake --install --strip) also drops the compilers' version notes,
# as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/winding-length\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

set(linux_dir "${CMAKE_CURRENT_LIST_DIR}")
set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/linux")
find_program(GZIP gzip REQUIRED)

# Manual pages and the Debian changelog are compressed as Debian wants them: gzip -9n keeps
# neither name nor time in the header, so the bytes depend on the text alone.
set(compressed_files)
function(add_compressed_file source target)
  add_custom_command(
    OUTPUT "${target}"
    COMMAND "${GZIP}" -9n -c "${source}" > "${target}"
    DEPENDS "${source}"
    VERBATIM)
  set(compressed_files ${compressed_files} "${target}" PARENT_SCOPE)
endfunction()

# The package changelogs from CHANGELOG.md, and the manual pages dated as the release is there,
# written by the build (changelogs.cmake), and again after an edit of any of them.
set(package_maintainer "${CPACK_PACKAGE_VENDOR} <maintainers@users.noreply.c-seed-43de98fe.example>")
set(page_languages en ru)
set(pages)
set(page_templates)
foreach(language IN LISTS page_languages)
  list(APPEND pages "${generated_dir}/${language}/winding-length.1")
  list(APPEND page_templates "${linux_dir}/winding-length.${language}.1")
endforeach()
list(JOIN page_languages "," page_languages)
add_custom_command(
  OUTPUT "${generated_dir}/changelog" "${generated_dir}/rpm-changelog" ${pages}
  COMMAND "${CMAKE_COMMAND}" "-DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md"
          "-DPROJECT_NAME=${PROJECT_NAME}" "-DPROJECT_VERSION=${PROJECT_VERSION}"
          "-DMAINTAINER=${package_maintainer}" "-DDEBIAN_OUTPUT=${generated_dir}/changelog"
          "-DRPM_OUTPUT=${generated_dir}/rpm-changelog" "-DLANGUAGES=${page_languages}"
          "-DPAGE_TEMPLATE=${linux_dir}/winding-length.LANGUAGE.1"
          "-DPAGE_OUTPUT=${generated_dir}/LANGUAGE/winding-length.1" -P "${linux_dir}/changelogs.cmake"
  DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${linux_dir}/changelogs.cmake" ${page_templates}
  VERBATIM)
add_compressed_file("${generated_dir}/changelog" "${generated_dir}/changelog.gz")
foreach(page IN LISTS pages)
  add_compressed_file("${page}" "${page}.gz")
endforeach()

# LICENSE in the machine-readable copyright format: the holder, read from it at the top, and
# its text after the copyright line with each line indented by one space and an empty line
# written as " .".
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) [^\n]+\n\n(.*)$")
  message(FATAL_ERROR "LICENSE does not begin with the MIT licence's title and copyright line")
endif()
string(REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_1}")
string(REGEX REPLACE "([^\n]*)\n" " \\1\n" license_text "${license_text}")
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
configure_file("${linux_dir}/copyright.in" "${generated_dir}/copyright" @ONLY)

# The RPM package's changelog is read by cpack itself.
add_custom_target(linux-documents ALL DEPENDS ${compressed_files} "${generated_dir}/rpm-changelog")

install(FILES "${generated_dir}/en/winding-length.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${generated_dir}/ru/winding-length.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/ru/man1")
install(FILES "${linux_dir}/winding-length.desktop"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
# Every desktop that reads the hicolor theme draws the scalable icon at any size.
install(FILES "${icon_svg}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
              "${generated_dir}/copyright" "${generated_dir}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# What only the Debian package carries: lintian's overrides. The component is left out of
# a plain cmake --install, and of every package but the .deb (generator.cmake).
install(FILES "${linux_dir}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides"
        RENAME winding-length
        COMPONENT debian
        EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_INSTALL_CMAKE_PROJECTS_DEB ${CPACK_INSTALL_CMAKE_PROJECTS}
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PROJECT_CONFIG_FILE "${linux_dir}/generator.cmake")

# Each package format's names for the processor the program is built for (a cross-build cannot
# ask the build machine), from the one table of them. RPM packages are made for x86-64 and
# aarch64; the 32-bit ARM program comes as a .deb and a tarball.
file(STRINGS "${linux_dir}/architectures" architectures REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${linux_dir}/architectures")
foreach(architecture IN LISTS architectures)
  string(REPLACE "|" ";" names "${architecture}")
  list(GET names 0 processor)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "${processor}")
    list(GET names 2 CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    list(GET names 3 rpm_architecture)
    list(GET names 4 tarball_architecture)
    if(NOT rpm_architecture STREQUAL "-")
      set(CPACK_RPM_PACKAGE_ARCHITECTURE "${rpm_architecture}")
    endif()
    break()
  endif()
endforeach()
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  message(FATAL_ERROR "No package architecture known for the processor ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_GENERATOR DEB TGZ)
if(CPACK_RPM_PACKAGE_ARCHITECTURE)
  list(APPEND CPACK_GENERATOR RPM)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Lines of at most 72 columns, as Debian wants a description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A console calculator for people who wind coils. It asks for the inner"
  "and outer diameter of a disk-shaped former and the diameter of the wire"
  "with its insulation, in millimetres, and answers with the length of wire"
  "the winding takes, in metres, followed by three pieces of practical"
  "advice. It talks in Russian, in UTF-8 or in Windows-1251 as the locale"
  "says, and refuses an answer it cannot use with one line that says why.")
# Even a build with debugging information gives packages with a stripped program.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${package_maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The same bytes under any umask.
set(CPACK_DEB_ARCHIVER "${CMAKE_AR}")

# The name that rpm and rpmlint expect: winding-length-VERSION-1.ARCH.rpm.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
# A group from openSUSE's list; Fedora has dropped the tag.
set(CPACK_RPM_PACKAGE_GROUP Productivity/Scientific/Electronics)
# Its paths are fixed, as the menu entry's and the manual pages' are.
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE "${generated_dir}/rpm-changelog")
# Directories that the systems' own packages own; the package owns only its own.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/icons /usr/share/icons/hicolor
    /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps /usr/share/man
    /usr/share/man/man1 /usr/share/man/ru /usr/share/man/ru/man1)
# The licence is installed even where documents are not (rpm --excludedocs, as in containers).
set(CPACK_RPM_USER_FILELIST "%license ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/copyright")
# xz, whatever a builder's ~/.rpmmacros says, so that every build has the same bytes.
set(CPACK_RPM_COMPRESSION_TYPE xz)
# The program is stripped already and carries no build ID (see the install rule above), and
# the build machine's strip cannot read a cross-built program. The build host's name and the
# time of the build would reach the header: the time of the last commit stands for the build
# time, as it does for every file's (file-times.cmake).
string(JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
  "%define packager ${package_maintainer}"
  "%define __spec_install_post %{nil}"
  "%define _build_id_links none"
  "%define _buildhost reproducible"
  "%define use_source_date_epoch_as_buildtime 1")

# The tarball, for any Linux system: one folder named like the file, holding bin/ and share/,
# to unpack into a prefix such as ~/.local or /opt.
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-linux-${tarball_architecture}")
# The list of the tarball's files, which it installs for their removal (deterministic-tarball.cmake).
set(CPACK_TARBALL_FILE_LIST "${CMAKE_INSTALL_DOCDIR}/tarball-files")
find_program(TAR tar REQUIRED)
set(CPACK_TARBALL_TAR "${TAR}")
set(CPACK_TARBALL_GZIP "${GZIP}")

set(CPACK_PRE_BUILD_SCRIPTS "${linux_dir}/file-times.cmake")
# Packed again after cpack, for the same bytes under any umask and as any user.
set(CPACK_POST_BUILD_SCRIPTS "${linux_dir}/deterministic-deb.cmake"
                             "${linux_dir}/deterministic-tarball.cmake")
