// Writes the answers and their results and refusals that every build of the program is tested
// with as JSON, for the tests of the page to run them against the same core.

#include <iostream>
#include <string_view>

#include "answer_cases.h"
#include "json_string.h"

namespace {

void write_string(std::string_view text) { write_json_string(std::cout, text); }

void write_case(const ResultCase& c) {
  std::cout << "{\"input\": ";
  write_string(c.input);
  std::cout << ", \"digits\": ";
  write_string(c.digits);
  std::cout << '}';
}

void write_case(const RefusedCase& c) {
  std::cout << "{\"input\": ";
  write_string(c.input);
  std::cout << ", \"error\": ";
  write_string(c.error);
  std::cout << '}';
}

template <typename Case, std::size_t N>
void write_cases(std::string_view key, const Case (&cases)[N]) {
  write_string(key);
  std::cout << ": [";
  for (std::size_t i = 0; i < N; ++i) {
    std::cout << (i == 0 ? "\n  " : ",\n  ");
    write_case(cases[i]);
  }
  std::cout << "\n]";
}

}  // namespace

int main() {
  std::cout << "{\n";
  write_cases("results", kResultCases);
  std::cout << ",\n";
  write_cases("refusals", kRefusedCases);
  std::cout << "\n}\n";
  return std::cout.fail() ? 1 : 0;
}
