#include "answers.h"

#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <sstream>

#include "number_reader.h"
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

std::variant<double, Refusal> read_answer(std::istream& in, Question question) {
  in >> std::ws;
  const bool at_end = in.peek() == std::istream::traits_type::eof();
  // The stream buffer reports a failed read as the badbit, apart from the end of input.
  if (in.bad()) return Refusal{Reason::read_failed, std::nullopt};
  if (at_end) return Refusal{Reason::missing, question};
  double value = 0;
  read_double(in, value);
  if (in.bad()) return Refusal{Reason::read_failed, std::nullopt};
  const bool converted = !in.fail();
  // A number beyond the range of a double is stored as the largest one, with the failbit.
  const bool overflow = !converted && std::abs(value) == std::numeric_limits<double>::max();
  in.clear(in.rdstate() & ~std::ios_base::failbit);
  // "12abc", "2,5" or "1.2.3" begin with a number but are not one.
  const std::istream::int_type next = in.peek();
  const bool ends_at_blank =
      next == std::istream::traits_type::eof() ||
      std::isspace(std::istream::traits_type::to_char_type(next), in.getloc());
  if (!ends_at_blank || (!converted && !overflow)) return Refusal{Reason::not_a_number, question};
  if (overflow) return Refusal{Reason::too_large, question};
  if (question == Question::wire_diameter) {
    if (value <= 0) return Refusal{Reason::not_positive, question};
  } else if (value < 0) {
    return Refusal{Reason::negative, question};
  }
  // "-0" is zero; its sign would otherwise reach the result as "-0".
  return value + 0.0;
}

std::optional<Refusal> compare_diameters(double dv, double dn) {
  if (dn < dv) return Refusal{Reason::outer_smaller, Question::outer_diameter};
  return std::nullopt;
}

std::variant<double, Refusal> checked_wire_length(double dv, double dn, double sp) {
  const double res = winding_formula(dv, dn, sp).res;
  if (!std::isfinite(res)) return Refusal{Reason::result_too_large, std::nullopt};
  return res;
}

namespace {

std::string line_of(const Refusal& refusal, std::string_view words, Phrasing phrasing) {
  std::string line(kErrorPrefix);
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
  std::ostringstream line;
  line.imbue(std::locale::classic());
  line << kResultLabel << res << kUnitLabel;
  return line.str();
}
