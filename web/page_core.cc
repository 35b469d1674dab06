// What the page asks of the calculator's core: the outcome of its three fields, and the
// dialogue's texts. The page's JavaScript only shows what this returns.

#include <emscripten/bind.h>

#include <algorithm>
#include <array>
#include <istream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "answers.h"
#include "texts.h"

namespace {

constexpr std::array kQuestions = {Question::inner_diameter, Question::outer_diameter,
                                   Question::wire_diameter};

constexpr std::string_view kCommaNote = "Дробную часть можно отделять точкой или запятой.";

// What the page shows for the fields' texts. An empty text stands for nothing to show.
struct Outcome {
  std::array<std::string, kQuestions.size()> field_errors;
  std::string result_error;
  std::string result;
  // Both diameters accepted and the disk not a point: the drawing takes their proportions.
  bool disk_drawn = false;
  double inner_diameter = 0;
  double outer_diameter = 0;
};

// A field holds one answer, a number alone. The Russian decimal keypad of a phone often has
// only a comma, so one comma in a field stands for the point.
std::variant<double, Refusal> read_field(std::string text, Question question) {
  if (std::count(text.begin(), text.end(), ',') == 1) text[text.find(',')] = '.';
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  const std::variant<double, Refusal> answer = read_answer(in, question);
  if (std::holds_alternative<double>(answer) &&
      (in >> std::ws).peek() != std::istream::traits_type::eof()) {
    return Refusal{Reason::not_a_number, question};
  }
  return answer;
}

Outcome evaluate(const std::string& inner, const std::string& outer, const std::string& wire) {
  Outcome outcome;
  const auto refuse = [&outcome](const Refusal& refusal) {
    std::string& place = refusal.question
                             ? outcome.field_errors.at(static_cast<std::size_t>(*refusal.question))
                             : outcome.result_error;
    place = error_line(refusal);
  };
  const std::array texts = {&inner, &outer, &wire};
  std::array<std::optional<double>, kQuestions.size()> values;
  for (std::size_t i = 0; i < kQuestions.size(); ++i) {
    const std::variant<double, Refusal> answer = read_field(*texts.at(i), kQuestions.at(i));
    if (const double* value = std::get_if<double>(&answer)) {
      values.at(i) = *value;
    } else if (std::get<Refusal>(answer).reason != Reason::missing) {
      // A field not yet filled in is no error: there is simply no result yet.
      refuse(std::get<Refusal>(answer));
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
    const std::variant<double, Refusal> res = checked_wire_length(*dv, *dn, *sp);
    if (const double* length = std::get_if<double>(&res)) {
      outcome.result = result_line(*length);
    } else {
      refuse(std::get<Refusal>(res));
    }
  }
  return outcome;
}

std::string subject_of(std::size_t question) {
  return std::string(subject(kQuestions.at(question)));
}
std::string name_of(std::size_t question) { return std::string(name(kQuestions.at(question))); }

// The advice lines in one text, a line end between two lines.
std::string advice() {
  std::string text;
  for (std::string_view line : kAdviceLines) {
    text += line;
    text += '\n';
  }
  text.pop_back();
  return text;
}

std::string comma_note() { return std::string(kCommaNote); }

}  // namespace

EMSCRIPTEN_BINDINGS(winding_length) {
  using namespace emscripten;
  value_array<std::array<std::string, kQuestions.size()>>("FieldErrors")
      .element(emscripten::index<0>())
      .element(emscripten::index<1>())
      .element(emscripten::index<2>());
  value_object<Outcome>("Outcome")
      .field("fieldErrors", &Outcome::field_errors)
      .field("resultError", &Outcome::result_error)
      .field("result", &Outcome::result)
      .field("diskDrawn", &Outcome::disk_drawn)
      .field("innerDiameter", &Outcome::inner_diameter)
      .field("outerDiameter", &Outcome::outer_diameter);
  function("evaluate", &evaluate);
  function("subject", &subject_of);
  function("name", &name_of);
  function("advice", &advice);
  function("commaNote", &comma_note);
}
