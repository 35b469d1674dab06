#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The three answers as a form holds them, all at once and as the user types: the web page's
// rules, on top of the dialogue's.

inline constexpr std::size_t kFieldCount = 3;

// What the form shows for its fields' texts. An empty text stands for nothing to show.
struct FormOutcome {
  // The refusal of each field's answer, in the field's own words.
  std::array<std::string, kFieldCount> field_errors;
  // Whether more characters typed at the end of the field could still make its refusal go:
  // a number not yet complete ("1e", "-", ","), an outer diameter below the inner one or a
  // wire of zero, while the number can still grow. False where no typing can (letters, two
  // numbers, a number too large or negative) and for a field with no refusal.
  std::array<bool, kFieldCount> field_mendable{};
  std::string result_error;
  // "Длина провода: 2,512 м".
  std::string result;
  // Both diameters accepted and the disk not a point: a drawing takes their proportions.
  bool disk_drawn = false;
  double inner_diameter = 0;
  double outer_diameter = 0;
};

// A field holds one answer, a number alone between blanks. The Russian decimal keypad of a
// phone often has only a comma, so one comma in a field stands for the point; text pasted from
// a document brings no-break spaces (U+00A0, U+202F), taken as blanks, and the minus sign
// U+2212, taken as '-'. A field left empty is no refusal: there is simply no result yet.
FormOutcome evaluate_form(std::string_view inner, std::string_view outer, std::string_view wire);
