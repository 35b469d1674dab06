# Tests of the Linux package: the installed tree, the manual pages, the menu entry and the .deb.
# The install test puts the tree into a directory that the others then read.
set(linux_tests "${PROJECT_SOURCE_DIR}/packaging/linux/tests")
set(linux_test_dir "${CMAKE_BINARY_DIR}/linux-package-tests")
set(installed_tree "${linux_test_dir}/installed")

add_test(NAME linux-install
         COMMAND "${linux_tests}/install" "${CMAKE_BINARY_DIR}" "${installed_tree}")
set_tests_properties(linux-install PROPERTIES FIXTURES_SETUP linux-installed-tree)

add_test(NAME linux-menu-entry COMMAND "${linux_tests}/menu-entry" "${installed_tree}")
set_tests_properties(linux-menu-entry PROPERTIES FIXTURES_REQUIRED linux-installed-tree)

# The package depends on nothing, which only the static program makes true; the sanitizer
# builds link dynamically.
if(STATIC_PROGRAM)
  add_test(NAME linux-deb COMMAND "${linux_tests}/deb" "${CMAKE_BINARY_DIR}"
                                  "${linux_test_dir}/deb" "${installed_tree}" "${PROJECT_VERSION}")
  set_tests_properties(linux-deb PROPERTIES FIXTURES_REQUIRED linux-installed-tree)
endif()

# The pages are the same files for every target, and the test runs the installed program
# itself, which a cross-built one cannot be.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME linux-manual-pages COMMAND "${linux_tests}/manual-pages" "${installed_tree}"
                                           "${PROJECT_VERSION}" "${linux_test_dir}/locales")
  set_tests_properties(linux-manual-pages PROPERTIES FIXTURES_REQUIRED linux-installed-tree)
endif()
