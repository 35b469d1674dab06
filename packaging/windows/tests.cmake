# Tests of the Windows packages and of the program's resources, on the Windows program that the
# including file cross-builds into windows_dir.
set(windows_tests "${PROJECT_SOURCE_DIR}/packaging/windows/tests")
set(windows_fixtures "${PROJECT_SOURCE_DIR}/tests/fixtures")

# Both packages are made here; the ZIP for Windows users holds the program and its text, and
# nothing else.
add_test(NAME windows-package
         COMMAND sh -c "cpack >/dev/null && cmake -E tar tf winding-length-${PROJECT_VERSION}-windows-x86.zip"
         WORKING_DIRECTORY "${windows_dir}")
set_tests_properties(windows-package PROPERTIES PASS_REGULAR_EXPRESSION
                                                "^README\\.txt\nwinding-length\\.exe\n$"
                                                FIXTURES_SETUP windows-packages)
add_test(NAME windows-installer
         COMMAND env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-installer-prefix" "WINEDEBUG=-all"
                 "WINEDLLOVERRIDES=mscoree,mshtml=" "${windows_tests}/installer"
                 "${windows_dir}/winding-length-${PROJECT_VERSION}-windows-x86-setup.exe"
                 "${windows_fixtures}/transcript-20-60-0.5.cp1251.txt" "${PROJECT_VERSION}")
set_tests_properties(windows-installer PROPERTIES FIXTURES_REQUIRED windows-packages)

# Version information, manifest and icon, read back with Debian's python3 and its pefile.
add_test(NAME windows-resources
         COMMAND /usr/bin/python3 "${windows_tests}/resources.py"
                 "${windows_dir}/winding-length.exe" "${PROJECT_VERSION}")

# The older release that the upgrade test installs first: this tree built once more with a
# lower version number, its installer made once for the run.
set(windows_older_version 1.0.0)
set(windows_older_dir "${CMAKE_BINARY_DIR}/windows-x86-${windows_older_version}")
add_test(NAME windows-older-installer
         COMMAND "${windows_tests}/build-older-installer" "${PROJECT_SOURCE_DIR}" "${windows_older_dir}"
                 "${windows_older_version}")
set_tests_properties(windows-older-installer PROPERTIES FIXTURES_SETUP windows-older-installer)
add_test(NAME windows-installer-upgrade
         COMMAND env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-upgrade-prefix" "WINEDEBUG=-all"
                 "WINEDLLOVERRIDES=mscoree,mshtml=" "${windows_tests}/upgrade"
                 "${windows_older_dir}/winding-length-${windows_older_version}-windows-x86-setup.exe"
                 "${windows_older_version}"
                 "${windows_dir}/winding-length-${PROJECT_VERSION}-windows-x86-setup.exe"
                 "${PROJECT_VERSION}")
set_tests_properties(windows-installer-upgrade PROPERTIES FIXTURES_REQUIRED
                                                          "windows-packages;windows-older-installer")

# The questions the installer and the uninstaller ask, answered by a small Windows program that
# presses their buttons, on an X display of the test's own.
find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(WINDOWS_C_COMPILER i686-w64-mingw32-gcc REQUIRED)
add_test(NAME windows-installer-questions
         COMMAND env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-questions-prefix" "WINEDEBUG=-all"
                 "WINEDLLOVERRIDES=mscoree,mshtml=" "${XVFB_RUN}" -a "${windows_tests}/interactive"
                 "${windows_older_dir}/winding-length-${windows_older_version}-windows-x86-setup.exe"
                 "${windows_dir}/winding-length-${PROJECT_VERSION}-windows-x86-setup.exe"
                 "${WINDOWS_C_COMPILER}")
set_tests_properties(windows-installer-questions PROPERTIES FIXTURES_REQUIRED
                                                            "windows-packages;windows-older-installer")

# Each takes about a minute; a step that hangs fails the test well before CTest's own limit.
set_tests_properties(windows-installer windows-installer-upgrade windows-installer-questions
                     PROPERTIES TIMEOUT 600)
