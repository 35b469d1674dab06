#pragma once

#include <iconv.h>

#include <optional>
#include <string>

// The C library's converter, the reference for what Windows-1251 bytes stand for. Empty when
// the bytes are not Windows-1251 (0x98 is unassigned) or the converter is missing.
inline std::optional<std::string> utf8_from_windows1251(const std::string& bytes) {
  iconv_t converter = iconv_open("UTF-8", "CP1251");
  // iconv_open reports failure as (iconv_t)-1.
  if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    return std::nullopt;
  }
  std::string input = bytes;
  std::string output(bytes.size() * 3, '\0');
  char* in = input.data();
  char* out = output.data();
  std::size_t in_left = input.size();
  std::size_t out_left = output.size();
  const std::size_t converted = iconv(converter, &in, &in_left, &out, &out_left);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  output.resize(output.size() - out_left);
  return output;
}
