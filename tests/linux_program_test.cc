// The Linux program under test, and its own cases: the charset that the locale variables
// choose, and the usage's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fixture.h"
#include "program_under_test.h"
#include "spawn.h"

namespace {

// Started with no locale variables but those a case sets.
Start program(const std::string& input, std::vector<std::string> environment = {"LANG=C.UTF-8"}) {
  Start start;
  start.command = program_command(PROGRAM_UNDER_TEST);
  start.input = input;
  for (const char* variable : {"LC_ALL=", "LC_CTYPE=", "LANG="}) {
    environment.insert(environment.begin(), variable);
  }
  start.environment = environment;
  return start;
}

const std::string kUtf8Transcript = read_fixture("transcript-20-60-0.5.utf8.txt");
const std::string kCp1251Transcript = read_fixture("transcript-20-60-0.5.cp1251.txt");

struct CharsetCase {
  std::vector<std::string> environment;
  bool windows1251;
};

void PrintTo(const CharsetCase& c, std::ostream* os) {
  for (const std::string& assignment : c.environment) *os << assignment << ' ';
}

class OutputCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(OutputCharset, FollowsTheLocaleVariables) {
  const Finished run = run_program(program("20\n60\n0.5\n", GetParam().environment));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, GetParam().windows1251 ? kCp1251Transcript : kUtf8Transcript);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Program, OutputCharset,
    testing::Values(CharsetCase{{}, false}, CharsetCase{{"LANG=C.UTF-8"}, false},
                    CharsetCase{{"LANG=ru_RU.CP1251"}, true},
                    CharsetCase{{"LANG=ru_RU.cp1251"}, true},
                    CharsetCase{{"LC_ALL=ru_RU.UTF-8", "LANG=ru_RU.CP1251"}, false},
                    CharsetCase{{"LC_ALL=", "LC_CTYPE=ru_RU.windows-1251", "LANG=C.UTF-8"}, true},
                    CharsetCase{{"LC_ALL=ru_RU.CP1251", "LC_CTYPE=C.UTF-8"}, true}));

TEST(Program, ReportsAnUnusableAnswerWithStatusOne) {
  const Finished utf8 = run_program(program("60\n20\n0.5\n"));
  EXPECT_EQ(utf8.exit_status, 1);
  EXPECT_EQ(utf8.err, "ОШИБКА: внешний диаметр диска меньше внутреннего.\n");
  EXPECT_EQ(utf8.out, kUtf8Transcript.substr(0, kUtf8Transcript.find("ВВЕДИТЕ ДИАМЕТР")));

  const Finished cp1251 = run_program(program("60\n20\n0.5\n", {"LANG=ru_RU.CP1251"}));
  EXPECT_EQ(cp1251.exit_status, 1);
  EXPECT_EQ(cp1251.err.substr(0, 9), "\xCE\xD8\xC8\xC1\xCA\xC0: \xE2");  // "ОШИБКА: в"
}

TEST(Program, EndsWithStatusOneWhenInputIsEmpty) {
  const Finished run = run_program(program(""));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ОШИБКА: внутренний диаметр диска не введён.\n");
}

Start with_arguments(const std::vector<std::string>& arguments, const std::string& input,
                     std::vector<std::string> environment = {"LANG=C.UTF-8"}) {
  Start start = program(input, std::move(environment));
  start.command.insert(start.command.end(), arguments.begin(), arguments.end());
  return start;
}

std::size_t code_points(const std::string& utf8) {
  // Every byte but a continuation byte starts a character.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TEST(Program, UsageSaysWhatItAsksHowToAnswerItsStatusesAndWhereTheManualIs) {
  const std::string usage = run_program(with_arguments({"--help"}, "")).out;
  // Its sentences as one line, wherever they are broken.
  std::string flowing = usage;
  std::replace(flowing.begin(), flowing.end(), '\n', ' ');
  for (const char* says :
       {"внутренний диаметр диска", "внешний диаметр диска", "диаметр провода с учётом изоляции",
        "в одной строке", "echo 20 60 0.5 | winding-length ", "--version", "Код завершения",
        "man winding-length"}) {
    EXPECT_NE(flowing.find(says), std::string::npos) << says << " is not in:\n" << usage;
  }
  for (const char* status : {"\n  0  ", "\n  1  "}) {
    EXPECT_NE(usage.find(status), std::string::npos) << status << " is not in:\n" << usage;
  }
  EXPECT_EQ(usage.find("ВВЕДИТЕ"), std::string::npos) << "a prompt in the usage";
  // It fits a console 80 columns wide.
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) EXPECT_LT(code_points(line), 80U) << line;
}

TEST(Program, WritesTheUsageInTheDialoguesCharset) {
  const std::string utf8 = run_program(with_arguments({"--help"}, "")).out;
  const Finished cp1251 = run_program(with_arguments({"--help"}, "", {"LANG=ru_RU.CP1251"}));
  EXPECT_EQ(cp1251.exit_status, 0);
  // "Использование:", and one byte for every character of the UTF-8 text.
  EXPECT_EQ(cp1251.out.substr(0, 14), "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xED\xE8\xE5:");
  EXPECT_EQ(cp1251.out.size(), code_points(utf8));
}

// In the locale's charset, the transcript's first prompt as well as the error line. The
// expected bytes themselves, not a conversion through iconv, which the C libraries of the ARM
// cross builds lack.
std::vector<FailedRead> failed_reads() {
  std::vector<FailedRead> reads;
  for (const auto& [locale, transcript, error] :
       {std::tuple{"LANG=C.UTF-8", kUtf8Transcript, "ОШИБКА: не удалось прочитать ввод.\n"},
        std::tuple{"LANG=ru_RU.CP1251", kCp1251Transcript,
                   "\xCE\xD8\xC8\xC1\xCA\xC0: \xED\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC "
                   "\xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC \xE2\xE2\xEE\xE4.\n"}}) {
    Start start = program("", {locale});
    start.stdin_path = "/";  // reading a directory fails with EISDIR
    reads.push_back({locale, start, transcript.substr(0, transcript.find('\n') + 1), error});
  }
  return reads;
}

}  // namespace

const ProgramUnderTest& program_under_test() {
  static const ProgramUnderTest linux_program{
      [](const std::string& input) { return program(input); },
      // In the users' UTF-8 locale it writes UTF-8.
      [](const std::string& output) { return output; },
      "\n",
      kUtf8Transcript,
      "Использование: winding-length [--help | --version]\n",
      "man winding-length",
      {"--help", "--version"},
      {ArgumentsCase{{"--help"}, Shows::usage}, ArgumentsCase{{"--version"}, Shows::version},
       ArgumentsCase{{"--help", "--version"}, Shows::usage},
       ArgumentsCase{{"--version", "--help", "20"}, Shows::version},
       ArgumentsCase{{"20", "--help"}, Shows::dialogue},
       ArgumentsCase{{"", "--version"}, Shows::dialogue}, ArgumentsCase{{"-h"}, Shows::dialogue},
       ArgumentsCase{{"--HELP"}, Shows::dialogue}, ArgumentsCase{{"--help="}, Shows::dialogue},
       ArgumentsCase{{"-version"}, Shows::dialogue},
       // The Windows program's way of asking for its usage is a path on Linux.
       ArgumentsCase{{"/?"}, Shows::dialogue}},
      failed_reads(),
  };
  return linux_program;
}
