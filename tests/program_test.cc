// The built program, started as a user or a script starts it: answers piped in, output read
// back from pipes or sent to a full device. The same cases for the Linux and the Windows
// program, whichever program_under_test() is.
#include "program_under_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer_cases.h"
#include "transcript.h"

namespace {

// Looked up when a case runs, after every file's own constants are set up.
const ProgramUnderTest& under_test() { return program_under_test(); }

std::string with_line_ends(const std::string& text) {
  std::string converted;
  for (char c : text) {
    if (c == '\n') {
      converted += under_test().line_end;
    } else {
      converted += c;
    }
  }
  return converted;
}

// The whole transcript with another result: the digits must be the same on every machine the
// program is built for, at the rounding boundaries and in exponent form included.
class Results : public testing::TestWithParam<ResultCase> {};

TEST_P(Results, ShowTheSameDigitsEverywhere) {
  const Finished run = run_program(under_test().start(std::string(GetParam().input)));
  EXPECT_EQ(run.exit_status, 0) << under_test().readable(run.err);
  EXPECT_EQ(run.out, transcript_with_result(under_test().transcript, GetParam().digits))
      << under_test().readable(run.out);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Program, Results, testing::ValuesIn(kResultCases));

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, EndTheRunWithOneLineAndStatusOne) {
  const Finished run = run_program(under_test().start(std::string(GetParam().input)));
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(under_test().readable(run.err),
            std::string("ОШИБКА: ").append(GetParam().error) + under_test().line_end);
  EXPECT_EQ(under_test().readable(run.out).find("РЕЗУЛЬТАТ"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Program, Refused, testing::ValuesIn(kRefusedCases));

TEST(Program, ReportsAFullOutputDevice) {
  Start start = under_test().start("20\n60\n0.5\n");
  start.stdout_path = "/dev/full";
  const Finished run = run_program(start);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(under_test().readable(run.err), with_line_ends("ОШИБКА: не удалось вывести текст.\n"));
}

TEST(Program, TellsAFailedReadFromTheEndOfInput) {
  for (const FailedRead& c : under_test().failed_reads) {
    SCOPED_TRACE(c.what);
    const Finished run = run_program(c.start);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(under_test().readable(run.err), c.err);
    EXPECT_EQ(under_test().readable(run.out), c.out);
  }
}

TEST(Program, CreatesNoFileInItsWorkingDirectory) {
  for (const char* input : {"20\n60\n0.5\n", "60 20\n", ""}) {
    SCOPED_TRACE(input);
    const FinishedInDirectory finished = run_in_empty_directory(under_test().start(input));
    EXPECT_NE(finished.run.exit_status, -1);
    EXPECT_EQ(finished.files_left, std::vector<std::string>());
  }
}

// The options, each a text on standard output that needs no answer.
Start with_arguments(const std::vector<std::string>& arguments, const std::string& input) {
  Start start = under_test().start(input);
  start.command.insert(start.command.end(), arguments.begin(), arguments.end());
  return start;
}

const std::string kVersion = std::string("winding-length ") + PROJECT_VERSION +
                             "\nCopyright 2026 The winding-length authors\n"
                             "Лицензия MIT: https://opensource.org/licenses/MIT\n";

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, OnlyAFirstOptionIsLookedAt) {
  const ArgumentsCase& c = GetParam();
  Start start = with_arguments(c.arguments, "20 60 0.5\n");
  if (c.shows != Shows::dialogue) start = reading_would_fail(start);
  const Finished run = run_program(start);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.err, "");
  const std::string shown = under_test().readable(run.out);
  switch (c.shows) {
    case Shows::usage:
      EXPECT_EQ(shown.substr(0, under_test().usage_start.size()), under_test().usage_start)
          << shown;
      EXPECT_NE(shown.find(under_test().manual + under_test().line_end), std::string::npos)
          << shown;
      break;
    case Shows::version:
      EXPECT_EQ(shown, with_line_ends(kVersion));
      break;
    case Shows::dialogue:
      EXPECT_EQ(run.out, under_test().transcript) << shown;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Program, Arguments, testing::ValuesIn(under_test().arguments));

TEST(Program, ReportsAFullOutputDeviceForEitherOption) {
  for (const std::string& option : under_test().options) {
    SCOPED_TRACE(option);
    Start start = with_arguments({option}, "");
    start.stdout_path = "/dev/full";
    const Finished run = run_program(start);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(under_test().readable(run.err),
              with_line_ends("ОШИБКА: не удалось вывести текст.\n"));
  }
}

}  // namespace
