// The built program, started as a user or a script starts it: answers piped in, output read
// back from pipes or sent to a full device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "spawn.h"
#include "windows1251.h"

namespace {

// The program, or the command in WINDING_LENGTH_COMMAND (words split at spaces), which runs
// the same cases under valgrind.
std::vector<std::string> program_command() {
  const char* command = std::getenv("WINDING_LENGTH_COMMAND");
  if (command == nullptr) return {WINDING_LENGTH};
  std::vector<std::string> words;
  std::istringstream split(command);
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

// Started with no locale variables but those a case sets.
Start program(const std::string& input, std::vector<std::string> environment = {"LANG=C.UTF-8"}) {
  Start start;
  start.command = program_command();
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

TEST(Program, TellsAFailedReadFromTheEndOfInput) {
  const std::string first_prompt = kUtf8Transcript.substr(0, kUtf8Transcript.find('\n') + 1);
  for (const CharsetCase& c :
       {CharsetCase{{"LANG=C.UTF-8"}, false}, CharsetCase{{"LANG=ru_RU.CP1251"}, true}}) {
    SCOPED_TRACE(c.environment.front());
    Start start = program("", c.environment);
    start.stdin_path = "/";  // reading a directory fails with EISDIR
    const Finished run = run_program(start);
    const auto in_utf8 = [&c](const std::string& text) {
      return c.windows1251 ? utf8_from_windows1251(text).value_or("<not Windows-1251>") : text;
    };
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(in_utf8(run.err), "ОШИБКА: не удалось прочитать ввод.\n");
    EXPECT_EQ(in_utf8(run.out), first_prompt);
  }
}

TEST(Program, CreatesNoFileInItsWorkingDirectory) {
  for (const char* input : {"20\n60\n0.5\n", "60 20\n", ""}) {
    SCOPED_TRACE(input);
    const FinishedInDirectory finished = run_in_empty_directory(program(input));
    EXPECT_NE(finished.run.exit_status, -1);
    EXPECT_EQ(finished.files_left, std::vector<std::string>());
  }
}

TEST(Program, ReportsAFullOutputDevice) {
  Start start = program("20\n60\n0.5\n");
  start.stdout_path = "/dev/full";
  const Finished run = run_program(start);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ОШИБКА: не удалось вывести результат.\n");
}

}  // namespace
