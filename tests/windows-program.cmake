# The Windows program, cross-built from the same source tree, and the tests that start it under
# Wine: included by tests/CMakeLists.txt when WINDOWS_TESTS is on.
include(ExternalProject)
set(windows_dir "${CMAKE_BINARY_DIR}/windows-x86")
ExternalProject_Add(
  windows-program
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${windows_dir}"
  CMAKE_ARGS "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-i686.cmake"
             -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
             "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}"
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${windows_dir}/winding-length.exe"
                   "${windows_dir}/tests/rounding/rounding-check.exe")

# One Wine prefix and one persistent wineserver for all the Windows tests, so that each start of
# the program costs a fraction of a second instead of seconds.
set(wine_environment "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" "WINEDEBUG=-all"
                     "WINEDLLOVERRIDES=mscoree,mshtml=")
set(wine_session "${CMAKE_CURRENT_SOURCE_DIR}/wine-session")
add_test(NAME wine-start COMMAND env ${wine_environment} "${wine_session}" start)
add_test(NAME wine-stop COMMAND env ${wine_environment} "${wine_session}" stop)
set_tests_properties(wine-start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine-stop PROPERTIES FIXTURES_CLEANUP wine)

# The cases it shares with the Linux program, under names of their own, and its own.
add_program_test(windows-tests SOURCES program_test.cc windows_test.cc
                 PROGRAM windows-program PROGRAM_FILE "${windows_dir}/winding-length.exe"
                 DISCOVER TEST_PREFIX Wine. PROPERTIES FIXTURES_REQUIRED wine
                          ENVIRONMENT "${wine_environment}")

# The Windows build's reader, at the x87 precision the program sets, against the rounding table
# that this build works out.
add_test(NAME windows-reader-rounds-correctly
         COMMAND wine "${windows_dir}/tests/rounding/rounding-check.exe"
                 "${CMAKE_BINARY_DIR}/tests/rounding/rounding-table.txt")
set_tests_properties(windows-reader-rounds-correctly PROPERTIES FIXTURES_REQUIRED wine
                                                                ENVIRONMENT "${wine_environment}")

# The program's own code uses the x87 unit only, as every x86 CPU from the Pentium Pro on has.
add_test(NAME windows-program-uses-no-vector-registers
         COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/no-vector-registers" i686-w64-mingw32-objdump
                 "${windows_dir}/CMakeFiles")
