# Tests of the Linux packages: the installed tree, the manual pages, the menu entry, the .deb,
# the RPM package and the tarball.
# The install test puts the tree into a directory that the others then read.
set(linux_tests "${PROJECT_SOURCE_DIR}/packaging/linux/tests")
set(linux_test_dir "${CMAKE_BINARY_DIR}/linux-package-tests")
set(installed_tree "${linux_test_dir}/installed")

add_test(NAME linux-install
         COMMAND "${linux_tests}/install" "${CMAKE_BINARY_DIR}" "${installed_tree}")
set_tests_properties(linux-install PROPERTIES FIXTURES_SETUP linux-installed-tree)

add_test(NAME linux-menu-entry COMMAND "${linux_tests}/menu-entry" "${installed_tree}")
set_tests_properties(linux-menu-entry PROPERTIES FIXTURES_REQUIRED linux-installed-tree)

# The packages depend on nothing, which only the static program makes true; the sanitizer
# builds link dynamically. The RPM and tarball tests run the packaged program, a cross-built one
# under qemu.
if(STATIC_PROGRAM)
  add_test(NAME linux-deb COMMAND "${linux_tests}/deb" "${CMAKE_BINARY_DIR}"
                                  "${linux_test_dir}/deb" "${installed_tree}" "${PROJECT_VERSION}")
  set(packaged_program_tests linux-deb)
  # No RPM package is made for the 32-bit ARM program.
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
    add_test(NAME linux-rpm
             COMMAND "${linux_tests}/rpm" "${CMAKE_BINARY_DIR}" "${linux_test_dir}/rpm" "${installed_tree}"
                     "${PROJECT_VERSION}" ${CMAKE_CROSSCOMPILING_EMULATOR})
    list(APPEND packaged_program_tests linux-rpm)
  endif()
  add_test(NAME linux-tarball
           COMMAND "${linux_tests}/tarball" "${CMAKE_BINARY_DIR}" "${linux_test_dir}/tarball" "${installed_tree}"
                   "${PROJECT_VERSION}" ${CMAKE_CROSSCOMPILING_EMULATOR})
  list(APPEND packaged_program_tests linux-tarball)
  # Each runs cpack, which first builds the tree's preinstall target.
  set_tests_properties(${packaged_program_tests} PROPERTIES FIXTURES_REQUIRED linux-installed-tree
                                                            RESOURCE_LOCK cpack-in-build-tree)

  # The upgrade tests install this release's packages, as the tests above made them, over those
  # of an older one: this tree built once more with a lower version.
  set(older_version 1.0.0)
  add_test(NAME linux-older-packages COMMAND "${linux_tests}/older-packages" "${CMAKE_BINARY_DIR}"
                                             "${linux_test_dir}/older" "${older_version}")
  set_tests_properties(linux-older-packages PROPERTIES FIXTURES_SETUP linux-older-packages)
  set(upgrade_formats deb)
  if(TEST linux-rpm)
    list(APPEND upgrade_formats rpm)
  endif()
  foreach(format IN LISTS upgrade_formats)
    set_tests_properties(linux-${format} PROPERTIES FIXTURES_SETUP linux-${format}-package)
    add_test(NAME linux-${format}-upgrade
             COMMAND "${linux_tests}/upgrade" ${format} "${linux_test_dir}/older/packages"
                     "${linux_test_dir}/${format}/022" "${linux_test_dir}/${format}-upgrade"
                     ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(linux-${format}-upgrade PROPERTIES
                         FIXTURES_REQUIRED "linux-older-packages;linux-${format}-package")
  endforeach()
endif()

# The pages are the same files for every target, and the test runs the installed program
# itself, which a cross-built one cannot be.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME linux-manual-pages COMMAND "${linux_tests}/manual-pages" "${installed_tree}"
                                           "${PROJECT_VERSION}" "${linux_test_dir}/locales"
                                           "${PROJECT_SOURCE_DIR}/tests/fixtures/answers-ending-in-an-error.txt")
  set_tests_properties(linux-manual-pages PROPERTIES FIXTURES_REQUIRED linux-installed-tree)
endif()
