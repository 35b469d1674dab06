// The Windows program, run under Wine: the same answers and errors as on Linux, in
// Windows-1251 with CR LF on a pipe, and Cyrillic on a console whatever its code page.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "answer_cases.h"
#include "exact_decimal.h"
#include "fixture.h"
#include "spawn.h"
#include "windows1251.h"

namespace {

using std::chrono::milliseconds;

Start under_wine(const std::string& input) {
  Start start;
  start.command = {"wine", WINDOWS_PROGRAM};
  start.input = input;
  return start;
}

// What the program wrote, readable in a failure message.
std::string readable(const std::string& windows1251) {
  return utf8_from_windows1251(windows1251).value_or("<not Windows-1251>");
}

std::string with_crlf(const std::string& text) {
  std::string converted;
  for (char c : text) {
    if (c == '\n') converted += '\r';
    converted += c;
  }
  return converted;
}

TEST(WindowsProgram, WritesTheTranscriptInWindows1251WithCrLf) {
  const Finished run = run_program(under_wine("20\r\n60\r\n0.5\r\n"));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, with_crlf(read_fixture("transcript-20-60-0.5.cp1251.txt")));
  EXPECT_EQ(run.err, "");
}

class WindowsValues : public testing::TestWithParam<AnswerCase> {};

TEST_P(WindowsValues, ShowTheLinuxDigits) {
  const Finished run = run_program(under_wine(GetParam().input));
  EXPECT_EQ(run.exit_status, 0) << readable(run.err);
  const std::string shown = std::string("РЕЗУЛЬТАТ= ") + GetParam().expected + " МЕТРОВ \r\n";
  EXPECT_NE(readable(run.out).find(shown), std::string::npos) << readable(run.out);
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsValues, testing::ValuesIn(kResultCases));

// A result below the smallest normal double is rounded twice on x87: to 53 bits in the unit's
// wider exponent range, then to the fewer bits of a subnormal when it is stored. The exact
// result here, 2.861325e-309, is a tie in the seventh digit: Linux rounds once, to the double
// just above it (2.86133e-309); the second rounding lands one unit lower, just below it.
TEST(WindowsProgram, RoundsASubnormalResultTwice) {
  const Finished run = run_program(under_wine("0 2.7e-153 1\n"));
  EXPECT_EQ(run.exit_status, 0) << readable(run.err);
  EXPECT_NE(readable(run.out).find("РЕЗУЛЬТАТ= 2.86132e-309 МЕТРОВ \r\n"), std::string::npos)
      << readable(run.out);
}

class WindowsErrors : public testing::TestWithParam<AnswerCase> {};

TEST_P(WindowsErrors, EndTheRunWithOneLineAndStatusOne) {
  const Finished run = run_program(under_wine(GetParam().input));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(readable(run.err), std::string("ОШИБКА: ") + GetParam().expected + "\r\n");
  EXPECT_EQ(readable(run.out).find("РЕЗУЛЬТАТ"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsErrors, testing::ValuesIn(kRefusedCases));

TEST(WindowsProgram, ReportsAFullOutputDevice) {
  Start start = under_wine("20 60 0.5\n");
  start.stdout_path = "/dev/full";
  const Finished run = run_program(start);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(readable(run.err), "ОШИБКА: не удалось вывести текст.\r\n");
}

// A directory, or a descriptor open for writing only, as standard input: Wine's ReadFile fails.
TEST(WindowsProgram, TellsAFailedReadFromTheEndOfInput) {
  for (const bool write_only : {false, true}) {
    SCOPED_TRACE(write_only ? "write-only input" : "a directory as input");
    Start start = under_wine("");
    start.stdin_path = write_only ? "/dev/null" : "/";
    start.stdin_write_only = write_only;
    const Finished run = run_program(start);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(readable(run.err), "ОШИБКА: не удалось прочитать ввод.\r\n");
    EXPECT_EQ(readable(run.out),
              "ВВЕДИТЕ ВНУТРЕННИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter\r\n");
  }
}

// Answers far longer than the digits the reader keeps get the value their digits round to,
// down to the last digit of one more than 200,000.
TEST(WindowsProgram, ReadsLongAnswers) {
  const std::string zeros(200000, '0');
  // 20, 60 and 0.5 with the point moved far off and back by the exponent.
  const std::string long_answers = "0." + zeros + "2e" + std::to_string(zeros.size() + 2) + "\n60" +
                                   zeros + "e-200000\n0.5" + zeros + "\n";
  // Halfway between zero and the smallest double: exactly there a wire diameter rounds to zero,
  // just above it to the smallest double, and the result is then too large to show.
  const std::string halfway = half(exact(std::numeric_limits<double>::denorm_min()));
  std::string just_above = halfway;
  just_above += zeros;
  just_above += '1';
  struct Case {
    std::string input;
    std::string out_includes;
    std::string err;
  };
  for (const Case& c :
       {Case{long_answers, "РЕЗУЛЬТАТ= 2.512 МЕТРОВ \r\n", ""},
        Case{"20 60 " + halfway + "\n", "", "ОШИБКА: диаметр провода должен быть больше нуля.\r\n"},
        Case{"20 60 " + just_above + "\n", "", "ОШИБКА: результат слишком велик.\r\n"}}) {
    SCOPED_TRACE(c.input.substr(0, 40));
    const Finished run = run_program(under_wine(c.input));
    EXPECT_EQ(readable(run.err), c.err);
    EXPECT_NE(readable(run.out).find(c.out_includes), std::string::npos);
  }
}

TEST(WindowsProgram, CreatesNoFileInItsWorkingDirectory) {
  for (const char* input : {"20\n60\n0.5\n", "60 20\n"}) {
    SCOPED_TRACE(input);
    const FinishedInDirectory finished = run_in_empty_directory(under_wine(input));
    EXPECT_NE(finished.run.exit_status, -1);
    EXPECT_EQ(finished.files_left, std::vector<std::string>());
  }
}

TEST(WindowsProgram, IsAStaticPe32ConsoleProgramForI386) {
  Start objdump;
  objdump.command = {"i686-w64-mingw32-objdump", "-p", WINDOWS_PROGRAM};
  const std::string headers = run_program(objdump).out;
  EXPECT_NE(headers.find("file format pei-i386"), std::string::npos) << headers;
  EXPECT_NE(headers.find("Magic\t\t\t010b\t(PE32)"), std::string::npos);
  EXPECT_NE(headers.find("(Windows CUI)"), std::string::npos);

  // Only DLLs that every Windows has; no libstdc++, libgcc or winpthread beside the program.
  const std::set<std::string> every_windows = {"KERNEL32.dll", "msvcrt.dll"};
  std::set<std::string> imported;
  std::istringstream lines(headers);
  for (std::string line; std::getline(lines, line);) {
    const std::string label = "DLL Name: ";
    const std::size_t at = line.find(label);
    if (at != std::string::npos) imported.insert(line.substr(at + label.size()));
  }
  EXPECT_FALSE(imported.empty());
  for (const std::string& dll : imported) EXPECT_EQ(every_windows.count(dll), 1U) << dll;
}

// The options: "/?" as well as "--help" on Windows, and only as the first argument.
Start under_wine_with(const std::vector<std::string>& arguments, const std::string& input) {
  Start start = under_wine(input);
  start.command.insert(start.command.end(), arguments.begin(), arguments.end());
  return start;
}

const std::string kUsageStart = "Использование: winding-length.exe [/? | --help | --version]\r\n";

TEST(WindowsProgram, ShowsItsVersion) {
  const Finished run = run_program(reading_would_fail(under_wine_with({"--version"}, "")));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(readable(run.out), with_crlf(std::string("winding-length ") + PROJECT_VERSION +
                                         "\nCopyright 2026 The winding-length authors\n"
                                         "Лицензия MIT: https://opensource.org/licenses/MIT\n"));
  EXPECT_EQ(run.err, "");
}

class WindowsUsage : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WindowsUsage, NamesTheOptionsAndTheProgramsText) {
  const Finished run = run_program(reading_would_fail(under_wine_with(GetParam(), "")));
  EXPECT_EQ(run.exit_status, 0);
  const std::string usage = readable(run.out);
  EXPECT_EQ(usage.substr(0, kUsageStart.size()), kUsageStart) << usage;
  EXPECT_NE(usage.find("файл README.txt рядом с программой.\r\n"), std::string::npos) << usage;
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsUsage,
                         testing::Values(std::vector<std::string>{"/?"},
                                         std::vector<std::string>{"--help"},
                                         std::vector<std::string>{"/?", "--version"}));

TEST(WindowsProgram, IgnoresEveryOtherArgument) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"20", "/?"}, std::vector<std::string>{"-?"},
        std::vector<std::string>{"/h"}, std::vector<std::string>{"/version"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const Finished run = run_program(under_wine_with(arguments, "20\r\n60\r\n0.5\r\n"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, with_crlf(read_fixture("transcript-20-60-0.5.cp1251.txt")));
  }
}

TEST(WindowsProgram, ReportsAFullOutputDeviceForEitherOption) {
  for (const char* option : {"/?", "--version"}) {
    SCOPED_TRACE(option);
    Start start = under_wine_with({option}, "");
    start.stdout_path = "/dev/full";
    const Finished run = run_program(start);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(readable(run.err), "ОШИБКА: не удалось вывести текст.\r\n");
  }
}

// Wine gives the program a console of its own on a terminal, as a console window on Windows.
TEST(WindowsConsole, ShowsCyrillicWaitsAndEndsOnOneKey) {
  TerminalSession session({"wine", WINDOWS_PROGRAM}, {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"});
  ASSERT_TRUE(session.started());
  const std::string first_prompt = "ВВЕДИТЕ ВНУТРЕННИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter";
  EXPECT_NE(session.screen(std::chrono::seconds(20), first_prompt).find(first_prompt),
            std::string::npos);
  // Typed once Wine's console has the terminal, as a person would after the prompt appears.
  ASSERT_TRUE(session.takes_single_keys());
  session.type("20 60 0.5\r");
  // Wine's console wraps long lines, so only the short ones are looked for whole.
  const std::string shown = session.screen(std::chrono::seconds(20), "повторяемость");
  EXPECT_NE(shown.find("РЕЗУЛЬТАТ= 2.512 МЕТРОВ"), std::string::npos) << shown;
  EXPECT_NE(shown.find("ВАЖНО!!!"), std::string::npos);

  session.screen(milliseconds(500));
  EXPECT_TRUE(session.still_running()) << "it did not wait for a key";
  const std::size_t before_key = session.screen(milliseconds(0)).size();
  session.type("x");
  const int status = session.wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(session.screen(milliseconds(200)).substr(before_key).find('x'), std::string::npos)
      << "the key was echoed: " << testing::PrintToString(session.screen(milliseconds(0)));
}

// On a console the usage goes through the console API as the dialogue does, and the program
// ends without waiting for a key.
TEST(WindowsConsole, ShowsTheUsageAndEndsWithoutAKey) {
  TerminalSession session({"wine", WINDOWS_PROGRAM, "/?"},
                          {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"});
  ASSERT_TRUE(session.started());
  const int status = session.wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string shown = session.screen(std::chrono::seconds(5), "README.txt");
  EXPECT_NE(shown.find("Использование: winding-length.exe"), std::string::npos) << shown;
  EXPECT_NE(shown.find("README.txt"), std::string::npos) << shown;
}

}  // namespace
