#pragma once

#include <fstream>
#include <iterator>
#include <string>

// The bytes of a file in tests/fixtures.
inline std::string read_fixture(const std::string& name) {
  std::ifstream file(std::string(FIXTURES_DIR) + "/" + name, std::ios::binary);
  if (!file) return "missing fixture " + name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
