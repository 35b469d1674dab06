# The tests of the Linux builds (x86-64 and ARM): the unit tests, the built program's tests with
# piped answers and on a pseudo-terminal, the Windows program's under Wine and the packages';
# included by tests/CMakeLists.txt.
if(CMAKE_CROSSCOMPILING)
  # Debian's libgtest-dev carries GoogleTest's sources, to be built with the target's compiler.
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

set(fixtures_dir "${CMAKE_CURRENT_SOURCE_DIR}/fixtures")

add_executable(unit-tests charset_test.cc dialogue_test.cc form_test.cc number_format_test.cc
                          number_reader_test.cc texts_test.cc winding_test.cc)
target_link_libraries(unit-tests PRIVATE winding-core GTest::gtest_main)
target_compile_definitions(unit-tests PRIVATE FIXTURES_DIR="${fixtures_dir}")
# Debian's cross C libraries come without iconv's converter modules, the reference that one case
# compares the Windows-1251 table with; the table is the same for every target.
if(CMAKE_CROSSCOMPILING)
  set(unit_test_filter TEST_FILTER -Encode.AgreesWithTheCLibraryOnEveryByte)
endif()
gtest_discover_tests(unit-tests ${unit_test_filter})

# Starting a built program with piped answers or on a pseudo-terminal.
add_library(test-support STATIC spawn.cc)
target_include_directories(test-support PUBLIC .)
target_link_libraries(test-support PUBLIC util)

# A test that runs under qemu-user starts the program through qemu too: with no binfmt_misc
# entry, the kernel cannot start a foreign program by itself.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(program_under_emulator PROPERTIES ENVIRONMENT
      "WINDING_LENGTH_COMMAND=${emulator} $<TARGET_FILE:winding-length>")
endif()

# A test program that starts the program under test, PROGRAM (a target or another build's
# target), whose file the sources find as PROGRAM_UNDER_TEST; DISCOVER is handed to
# gtest_discover_tests.
function(add_program_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM;PROGRAM_FILE" "SOURCES;DISCOVER")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE test-support GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE FIXTURES_DIR="${fixtures_dir}"
                                             PROGRAM_UNDER_TEST="${arg_PROGRAM_FILE}"
                                             PROJECT_VERSION="${PROJECT_VERSION}")
  add_dependencies(${name} ${arg_PROGRAM})
  gtest_discover_tests(${name} ${arg_DISCOVER})
endfunction()

# The program tests once more as one test, with the program started by the words of `command`.
function(add_program_tests_run name command)
  list(JOIN command " " command_line)
  add_test(NAME ${name} COMMAND program-tests)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINDING_LENGTH_COMMAND=${command_line}")
endfunction()

# The cases that the Linux and the Windows program share, and the Linux program's own.
add_program_test(program-tests SOURCES program_test.cc linux_program_test.cc
                 PROGRAM winding-length PROGRAM_FILE $<TARGET_FILE:winding-length>
                 DISCOVER ${program_under_emulator})

# The one 32-bit ARM program is for every board from the oldest on: the same cases on an ARMv5
# CPU, on the ARMv6 of the Raspberry Pi 1 and Zero, and on the ARMv7 of the Raspberry Pi 2.
if(CMAKE_CROSSCOMPILING_EMULATOR AND CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  foreach(cpu arm926 arm1176 cortex-a7)
    add_program_tests_run(program-tests-on-${cpu}
                          "${CMAKE_CROSSCOMPILING_EMULATOR};-cpu;${cpu};$<TARGET_FILE:winding-length>")
  endforeach()
endif()

option(MEMCHECK_TESTS "Run the program tests once more under valgrind's memcheck" OFF)
if(MEMCHECK_TESTS)
  find_program(VALGRIND valgrind REQUIRED)
  # memcheck sees leaks only through the allocator of a dynamically linked C library.
  add_executable(winding-length-dynamic "${PROJECT_SOURCE_DIR}/src/main.cc")
  target_link_libraries(winding-length-dynamic PRIVATE winding-console)
  add_dependencies(program-tests winding-length-dynamic)
  # Anything valgrind reports also lands on standard error, where every case expects exact text.
  add_program_tests_run(program-tests-under-memcheck
    "${VALGRIND};--quiet;--error-exitcode=1;--leak-check=full;\
--show-leak-kinds=definite,indirect,possible;--errors-for-leak-kinds=definite,indirect,possible;\
$<TARGET_FILE:winding-length-dynamic>")
endif()

# Left out under qemu-user: the guest's two highest real-time signals (SIGRTMIN+29 and +30),
# for which qemu has no host signal left, as it keeps some for itself; and the hang-up case,
# which waits until /proc/PID/syscall shows the program in read(), a number that is the host's
# under qemu, not the target's SYS_read.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(terminal_test_filter TEST_FILTER -*/SIGRTMIN_plus_29:*/SIGRTMIN_plus_30:HungUpTerminal.*)
endif()
add_program_test(terminal-tests SOURCES terminal_test.cc
                 PROGRAM winding-length PROGRAM_FILE $<TARGET_FILE:winding-length>
                 DISCOVER ${terminal_test_filter} ${program_under_emulator})

option(WINDOWS_TESTS "Cross-build the Windows program and test it under Wine" OFF)
if(WINDOWS_TESTS)
  # The Windows program, the Wine session that its tests share, and the tests that start it.
  include(windows-program.cmake)
  # The ZIP, the installer and the program's resources.
  include(../packaging/windows/tests.cmake)
endif()

# The Linux package: its installed tree, manual pages, menu entry and .deb.
if(NOT WIN32)
  include(../packaging/linux/tests.cmake)
endif()

# A release's version must have its dated entry in the changelog that the packages carry.
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
add_test(NAME changelog-has-the-version
         COMMAND grep -q -E "^## \\[${version_pattern}\\] - [0-9]{4}-[0-9]{2}-[0-9]{2}$"
                 "${PROJECT_SOURCE_DIR}/CHANGELOG.md")

# The users' documents list exactly the error lines the program writes, from the same answers
# as the manual pages' test, and both READMEs name the same release files. The documents are
# the same for every target, so a cross-built program need not run it.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME user-documents
           COMMAND /usr/bin/python3 "${CMAKE_CURRENT_SOURCE_DIR}/user-documents"
                   $<TARGET_FILE:winding-length> "${fixtures_dir}/answers-ending-in-an-error.txt"
                   "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/README.ru.md"
                   "${PROJECT_SOURCE_DIR}/packaging/windows/README.txt")
endif()

# tools/install-packages, with a fake dpkg and apt-get: it asks for what the machine lacks, and
# for Debian's npm only where no npm is on PATH (a Node.js from NodeSource brings its own).
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME install-packages
           COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/install-packages"
                   "${PROJECT_SOURCE_DIR}/tools/install-packages" "${PROJECT_SOURCE_DIR}/tools/packages.txt")
endif()
