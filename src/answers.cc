/*
 * Holds the rules for accepting answers and puts together the lines shown for them. A caller reads
 * each answer, compares the two diameters, then asks for the length; each of these steps gives
 * back a Refusal as a value instead of printing it. The refusal then becomes text through one of
 * the two error line functions, which share one builder and differ in the wording for an answer
 * that is not a number.
 */
#include "answers.h"

#include <cmath>

#include "number_format.h"
#include "texts.h"
#include "winding.h"

std::string prompt(Question question) {
  const QuestionWords& words = words_of(question);
  std::string text(kPromptStart);
  text.append(words.subject).append(words.prompt_unit).append(kPromptEnd);
  return text;
}

std::string_view subject(Question question) { return words_of(question).subject; }

std::string_view name(Question question) { return words_of(question).name; }

std::variant<double, Refusal> read_answer(CharacterSource& source, Question question) {
  skip_blanks(source);
  if (source.peek() == CharacterSource::kEnd) return Refusal{Reason::missing, question};
  const Number number = read_number(source);
  // "12abc", "2,5" or "1.2.3" begin with a number but are not one.
  const int next = source.peek();
  const bool ends_at_blank = next == CharacterSource::kEnd || is_blank(next);
  // Comes before the range checks, so a number with other text stuck to it is refused as not a
  // number, even if its value is also too large or negative.
  if (!ends_at_blank || number.kind == NumberKind::none) {
    return Refusal{Reason::not_a_number, question};
  }
  if (number.kind == NumberKind::too_large) return Refusal{Reason::too_large, question};
  // The wire diameter must be above zero, while the two disk diameters may be zero.
  if (question == Question::wire_diameter) {
    if (number.value <= 0) return Refusal{Reason::not_positive, question};
  } else if (number.value < 0) {
    return Refusal{Reason::negative, question};
  }
  // "-0" is zero; its sign would otherwise reach the result as "-0".
  return number.value + 0.0;
}

std::optional<Refusal> compare_diameters(double dv, double dn) {
  if (dn < dv) return Refusal{Reason::outer_smaller, Question::outer_diameter};
  return std::nullopt;
}

std::variant<double, Refusal> checked_wire_length(double dv, double dn, double sp) {
  const double res = winding_formula(dv, dn, sp).res;
  // Refuses a not-a-number result as well as an infinite one. The refusal names no question, since
  // the result belongs to no single answer.
  if (!std::isfinite(res)) return Refusal{Reason::result_too_large, std::nullopt};
  return res;
}

namespace {

std::string line_of(const Refusal& refusal, std::string_view words, Phrasing phrasing) {
  std::string line(kErrorPrefix);
  // The after_name phrasing needs a refusal that carries a question; the one for a result too
  // large has none, so its words must not use this phrasing.
  if (phrasing == Phrasing::after_name) line += name(*refusal.question);
  line += words;
  return line;
}

}  // namespace

std::string error_line(const Refusal& refusal) {
  const ReasonWords& reason = words_of(refusal.reason);
  return line_of(refusal, reason.words, reason.phrasing);
}

std::string page_error_line(const Refusal& refusal) {
  if (refusal.reason == Reason::not_a_number) {
    return line_of(refusal, kPageNotANumber, Phrasing::after_name);
  }
  return error_line(refusal);
}

std::string result_line(double res) {
  std::string line(kResultLabel);
  line += general_notation(res);
  line += kUnitLabel;
  return line;
}
