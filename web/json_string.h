#pragma once

#include <cstdio>
#include <ostream>
#include <string_view>

// Writes `text` as a JSON string to `out`, for the build-time tools that hand the core's tables
// and words to the page's assembly and tests. The texts are UTF-8 and pass as they are.
inline void write_json_string(std::ostream& out, std::string_view text) {
  out << '"';
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out << escaped;
    } else {
      out << c;
    }
  }
  out << '"';
}
