#include "form.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "answers.h"
#include "number_format.h"
#include "number_reader.h"
#include "texts.h"

namespace {

constexpr std::array kQuestions = {Question::inner_diameter, Question::outer_diameter,
                                   Question::wire_diameter};

// Characters that text pasted from a document brings, and what the form takes them for.
struct Replacement {
  std::string_view pasted;
  char taken_as;
};
constexpr Replacement kReplacements[] = {{"\u00a0", ' '}, {"\u202f", ' '}, {"\u2212", '-'}};

// The field's text with the characters the form takes for others put in their place, and the
// point for a lone comma.
std::string as_read(std::string_view text) {
  std::string read;
  read.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Each replaced character begins with one of these bytes; what lies before goes as it is.
    const std::size_t lead = std::min(text.find_first_of("\xc2\xe2", i), text.size());
    read.append(text, i, lead - i);
    i = lead;
    if (i == text.size()) break;
    const Replacement* found = nullptr;
    for (const Replacement& replacement : kReplacements) {
      if (text.compare(i, replacement.pasted.size(), replacement.pasted) == 0) found = &replacement;
    }
    if (found != nullptr) {
      read += found->taken_as;
      i += found->pasted.size();
    } else {
      read += text[i++];
    }
  }
  if (std::count(read.begin(), read.end(), ',') == 1) read[read.find(',')] = '.';
  return read;
}

// Characters at the end of the field can still make the number any larger: it has no blank
// after it, no minus sign and no exponent, to which more digits would only add.
bool can_grow(std::string_view text) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
  return !text.empty() && !is_blank(static_cast<unsigned char>(text.back())) &&
         text.front() != '-' && text.find_first_of("eE") == std::string_view::npos;
}

// The number's characters run to the end of the field but are not yet a number: "-", "1e+".
bool unfinished(std::string_view text) {
  TextSource source(text);
  skip_blanks(source);
  return read_number(source).kind == NumberKind::none && source.peek() == CharacterSource::kEnd;
}

struct Field {
  std::string text;  // as read
  std::variant<double, Refusal> answer;
};

Field read_field(std::string_view typed, Question question) {
  Field field{as_read(typed), 0.0};
  TextSource source(field.text);
  field.answer = read_answer(source, question);
  if (std::holds_alternative<double>(field.answer)) {
    skip_blanks(source);
    if (source.peek() != CharacterSource::kEnd)
      field.answer = Refusal{Reason::not_a_number, question};
  }
  return field;
}

bool mendable(const Refusal& refusal, std::string_view text) {
  switch (refusal.reason) {
    case Reason::not_a_number:
      return unfinished(text);
    case Reason::not_positive:
    case Reason::outer_smaller:
      return can_grow(text);
    default:
      return false;
  }
}

}  // namespace

FormOutcome evaluate_form(std::string_view inner, std::string_view outer, std::string_view wire) {
  FormOutcome outcome;
  std::array<Field, kFieldCount> fields = {read_field(inner, kQuestions[0]),
                                           read_field(outer, kQuestions[1]),
                                           read_field(wire, kQuestions[2])};
  const auto refuse = [&](const Refusal& refusal) {
    if (!refusal.question) {
      outcome.result_error = page_error_line(refusal);
      return;
    }
    const auto i = static_cast<std::size_t>(*refusal.question);
    outcome.field_errors[i] = page_error_line(refusal);
    outcome.field_mendable[i] = mendable(refusal, fields[i].text);
  };
  std::array<std::optional<double>, kFieldCount> values;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (const double* value = std::get_if<double>(&fields[i].answer)) {
      values[i] = *value;
    } else if (const Refusal* refusal = std::get_if<Refusal>(&fields[i].answer);
               refusal->reason != Reason::missing) {
      refuse(*refusal);
    }
  }
  auto& [dv, dn, sp] = values;
  if (dv && dn) {
    if (const std::optional<Refusal> refusal = compare_diameters(*dv, *dn)) {
      refuse(*refusal);
      dn.reset();
    } else {
      outcome.disk_drawn = *dn > 0;
      outcome.inner_diameter = *dv;
      outcome.outer_diameter = *dn;
    }
  }
  if (dv && dn && sp) {
    const std::variant<double, Refusal> length = checked_wire_length(*dv, *dn, *sp);
    if (const double* metres = std::get_if<double>(&length)) {
      outcome.result = kPageResultLabel;
      outcome.result += russian_notation(*metres);
      outcome.result += kPageUnitLabel;
    } else if (const Refusal* refusal = std::get_if<Refusal>(&length)) {
      refuse(*refusal);
    }
  }
  return outcome;
}
