// The Windows program under test, run under Wine: in Windows-1251 with CR LF on a pipe, and
// Cyrillic on a console whatever its code page; and its own cases.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exact_decimal.h"
#include "fixture.h"
#include "program_under_test.h"
#include "spawn.h"
#include "windows1251.h"

namespace {

using std::chrono::milliseconds;

Start under_wine(const std::string& input) {
  Start start;
  start.command = {"wine", PROGRAM_UNDER_TEST};
  start.input = input;
  return start;
}

// What the program wrote, as UTF-8, to compare with the texts and to show in a failure message.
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

// A directory, or a descriptor open for writing only, as standard input: Wine's ReadFile fails.
std::vector<FailedRead> failed_reads() {
  std::vector<FailedRead> reads;
  for (const bool write_only : {false, true}) {
    Start start = under_wine("");
    start.stdin_path = write_only ? "/dev/null" : "/";
    start.stdin_write_only = write_only;
    reads.push_back({write_only ? "write-only input" : "a directory as input", start,
                     "ВВЕДИТЕ ВНУТРЕННИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter\r\n",
                     "ОШИБКА: не удалось прочитать ввод.\r\n"});
  }
  return reads;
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

TEST(WindowsProgram, IsAStaticPe32ConsoleProgramForI386) {
  Start objdump;
  objdump.command = {"i686-w64-mingw32-objdump", "-p", PROGRAM_UNDER_TEST};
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

// Wine gives the program a console of its own on a terminal, as a console window on Windows.
TEST(WindowsConsole, ShowsCyrillicWaitsAndEndsOnOneKey) {
  TerminalSession session({"wine", PROGRAM_UNDER_TEST}, {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"});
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
  TerminalSession session({"wine", PROGRAM_UNDER_TEST, "/?"},
                          {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"});
  ASSERT_TRUE(session.started());
  const int status = session.wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string shown = session.screen(std::chrono::seconds(5), "README.txt");
  EXPECT_NE(shown.find("Использование: winding-length.exe"), std::string::npos) << shown;
  EXPECT_NE(shown.find("README.txt"), std::string::npos) << shown;
}

}  // namespace

const ProgramUnderTest& program_under_test() {
  static const ProgramUnderTest windows_program{
      under_wine,
      readable,
      "\r\n",
      with_crlf(read_fixture("transcript-20-60-0.5.cp1251.txt")),
      "Использование: winding-length.exe [/? | --help | --version]\r\n",
      "файл README.txt рядом с программой.",
      {"/?", "--version"},
      // "/?" as well as "--help", and only as the first argument.
      {ArgumentsCase{{"--version"}, Shows::version}, ArgumentsCase{{"/?"}, Shows::usage},
       ArgumentsCase{{"--help"}, Shows::usage}, ArgumentsCase{{"/?", "--version"}, Shows::usage},
       ArgumentsCase{{"20", "/?"}, Shows::dialogue}, ArgumentsCase{{"-?"}, Shows::dialogue},
       ArgumentsCase{{"/h"}, Shows::dialogue}, ArgumentsCase{{"/version"}, Shows::dialogue}},
      failed_reads(),
  };
  return windows_program;
}
