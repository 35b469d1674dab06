/*
 * Picks the output charset from a locale name and converts UTF-8 text to it. For Windows-1251 the
 * text is decoded one code point at a time, and each code point becomes exactly one byte, with '?'
 * for what has no place there, malformed input included. Neither step consults the C library's
 * locale.
 */
#include "charset.h"

#include <array>
#include <cstddef>

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, which is enough for the codeset names compared here.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Windows-1251 bytes 0x80 to 0xBF; 0x98 is unassigned. From 0xC0 on, the bytes are the
// contiguous Cyrillic block U+0410 to U+044F.
constexpr std::array<char16_t, 0x40> kUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\0',     u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

// ASCII stays as it is, the main Cyrillic block is shifted, and the rest is searched for in the
// table, where the index gives the byte. U+0416 becomes 0xC0 + 6 = 0xC6; U+0401 stands at index 40
// and becomes 0xA8.
char to_windows1251(char32_t code_point) {
  if (code_point < 0x80) return static_cast<char>(code_point);
  if (code_point >= 0x410 && code_point <= 0x44F) {
    return static_cast<char>(0xC0 + (code_point - 0x410));
  }
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    // The zero entry marks the unassigned byte and must not match.
    if (kUpperHalf[i] != u'\0' && kUpperHalf[i] == code_point) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Decodes the UTF-8 sequence that starts at text[pos] and moves pos past it.
// A malformed sequence yields U+FFFD for its first byte.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 1;
  char32_t code_point = lead;
  // The lead byte gives the length, tested from the longest down, and the mask keeps its payload
  // bits. For 0xD0 0x96 that leaves 0x10; shifted by six and joined with 0x16 it makes U+0416.
  if (lead >= 0xF0) {
    length = 4;
    code_point = lead & 0x07U;
  } else if (lead >= 0xE0) {
    length = 3;
    code_point = lead & 0x0FU;
  } else if (lead >= 0xC0) {
    length = 2;
    code_point = lead & 0x1FU;
  } else if (lead >= 0x80) {
    ++pos;
    return U'\uFFFD';
  }
  // A sequence cut off by the end of the text gives up its lead byte alone, so the bytes after it
  // are decoded by themselves and each yields its own U+FFFD.
  if (pos + length > text.size()) {
    ++pos;
    return U'\uFFFD';
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0U) != 0x80U) {
      // Moves past the lead byte only, so the byte that broke the sequence is read afresh: 0xD0
      // followed by 'A' comes out as "?A".
      ++pos;
      return U'\uFFFD';
    }
    code_point = (code_point << 6U) | (byte(pos + i) & 0x3FU);
  }
  pos += length;
  return code_point;
}

}  // namespace

Charset charset_of_locale(std::string_view locale_name) {
  const std::size_t dot = locale_name.find('.');
  // A name without a codeset, such as "C" or "ru_RU", means UTF-8.
  if (dot == std::string_view::npos) return Charset::utf8;
  std::string_view codeset = locale_name.substr(dot + 1);
  // Drops a modifier such as "@euro"; without an '@' the whole rest is kept.
  codeset = codeset.substr(0, codeset.find('@'));
  if (equal_ignoring_case(codeset, "CP1251") || equal_ignoring_case(codeset, "windows-1251")) {
    return Charset::windows1251;
  }
  return Charset::utf8;
}

std::string encode(std::string_view utf8_text, Charset charset) {
  // UTF-8 is copied byte for byte, without decoding, so malformed sequences go out unchanged.
  if (charset == Charset::utf8) return std::string(utf8_text);
  std::string encoded;
  encoded.reserve(utf8_text.size());
  // The loop has no step of its own: next_code_point moves pos by at least one byte, which ends
  // the loop and keeps the result within the reserved size.
  for (std::size_t pos = 0; pos < utf8_text.size();) {
    encoded += to_windows1251(next_code_point(utf8_text, pos));
  }
  return encoded;
}
