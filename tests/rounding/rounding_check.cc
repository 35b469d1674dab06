// Reads every number of the rounding table with the program's own reader, in the program's own
// console settings (on Windows, the x87 unit's precision), and compares the double it gets, bit
// for bit, with the one the table gives. Prints one line for each number read wrong, then how
// many were right and wrong; the status is 1 when any was wrong or the table could not be read.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "console.h"
#include "number_reader.h"

namespace {

std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// What the reader must give for a number, as the table writes it.
std::string expected_reading(const std::string& expected) {
  if (expected == "+overflow" || expected == "-overflow") {
    // Stored as the largest double with the number's sign, with the failbit.
    const double largest =
        std::copysign(std::numeric_limits<double>::max(), expected[0] == '-' ? -1.0 : 1.0);
    char shown[40];
    std::snprintf(shown, sizeof shown, "%016" PRIx64 " failbit", bits_of(largest));
    return shown;
  }
  return expected;
}

std::string reading(const std::string& number) {
  std::istringstream in(number);
  double value = 0;
  read_double(in, value);
  char shown[40];
  std::snprintf(shown, sizeof shown, "%016" PRIx64 "%s", bits_of(value),
                in.fail() ? " failbit" : "");
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  const Console console = open_console();
  if (argc != 2) {
    console.err << "usage: rounding-check TABLE" << std::endl;
    return 1;
  }
  std::ifstream table(argv[1]);
  long passed = 0;
  long failed = 0;
  std::string expected;
  std::string number;
  while (table >> expected >> number) {
    const std::string got = reading(number);
    if (got == expected_reading(expected)) {
      ++passed;
      continue;
    }
    ++failed;
    console.out << number.substr(0, 60) << (number.size() > 60 ? "..." : "") << " ("
                << number.size() << " characters): read " << got << ", expected "
                << expected_reading(expected) << '\n';
  }
  if (!table.eof() || passed + failed == 0) {
    console.err << "rounding-check: cannot read the table " << argv[1] << std::endl;
    return 1;
  }
  console.out << passed << " passed, " << failed << " failed" << std::endl;
  return failed == 0 ? 0 : 1;
}
