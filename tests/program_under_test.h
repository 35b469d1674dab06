#pragma once

// The program a test program starts: the Linux program, or the Windows program under Wine. The
// cases both share (program_test.cc) run against it; each program's own test file says how it
// is started and what it writes, and holds its own cases.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "spawn.h"

enum class Shows { usage, version, dialogue };

struct ArgumentsCase {
  std::vector<std::string> arguments;
  Shows shows;
};

inline void PrintTo(const ArgumentsCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.arguments);
}

// A start whose every read fails, and what the program must then write.
struct FailedRead {
  std::string what;
  Start start;
  std::string out;  // as readable() gives it
  std::string err;  // as readable() gives it
};

struct ProgramUnderTest {
  // Started with the answers on a pipe, in the settings its users have.
  Start (*start)(const std::string& input);
  // Its output as UTF-8, to compare with the texts.
  std::string (*readable)(const std::string& output);
  std::string line_end;
  // All it writes for 20, 60 and 0.5, byte for byte.
  std::string transcript;
  // What its usage begins with, and where the usage sends the reader for more.
  std::string usage_start;
  std::string manual;
  // The options it has, and what each first argument shows.
  std::vector<std::string> options;
  std::vector<ArgumentsCase> arguments;
  std::vector<FailedRead> failed_reads;
};

// Defined by each program's own test file.
const ProgramUnderTest& program_under_test();
