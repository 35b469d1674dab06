/*
 * Predicts a run of the dialogue from the whole input held in memory. The three answers are taken
 * in order: each adds its prompt to the expected output, is cut out as a run of non-blank
 * characters, checked against the number grammar, converted and range-checked. The first rule
 * broken ends the run with status 1, so the output holds just the prompts reached by then. Three
 * good answers go through the winding formula, and the result is put into the success transcript.
 */
#include "dialogue_model.h"

#include <array>
#include <cmath>
#include <locale>
#include <sstream>

#include "exact_decimal.h"
#include "transcript.h"
#include "winding.h"

namespace {

constexpr std::array<std::string_view, 3> kNames = {"внутренний диаметр диска",
                                                    "внешний диаметр диска", "диаметр провода"};

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An optional sign, digits with at most one point (at least one digit in all), and an
// optional exponent: 'e' or 'E', an optional sign and at least one digit.
bool is_number(std::string_view token) {
  std::size_t i = 0;
  const auto skip_digits = [&] {
    const std::size_t first = i;
    while (i < token.size() && is_digit(token[i])) ++i;
    return i - first;
  };
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "+"
  // fail.
  std::size_t digits = skip_digits();
  if (i < token.size() && token[i] == '.') {
    ++i;
    digits += skip_digits();
  }
  if (digits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (skip_digits() == 0) return false;
  }
  // Leftover characters refuse the token: "2,5" stops at the comma with i = 1 of 3.
  return i == token.size();
}

ExpectedRun failure(const std::string& out, std::string_view message) {
  return {1, out, "ОШИБКА: " + std::string(message) + "\n"};
}

std::string with_name(std::size_t answer, std::string_view rest) {
  return std::string(kNames[answer]) + std::string(rest);
}

}  // namespace

ExpectedRun expected_run(std::string_view input, const std::string& success_transcript) {
  std::istringstream lines(success_transcript);
  std::array<std::string, 3> prompts;
  // The first three lines of the transcript are the prompts; getline drops their line ends, which
  // the loop below puts back.
  for (std::string& prompt : prompts) std::getline(lines, prompt);

  std::string out;
  std::array<double, 3> answers{};
  std::size_t pos = 0;
  for (std::size_t answer = 0; answer < answers.size(); ++answer) {
    out += prompts[answer] + "\n";
    while (pos < input.size() && is_blank(input[pos])) ++pos;
    if (pos == input.size()) return failure(out, with_name(answer, " не введён."));
    const std::size_t start = pos;
    while (pos < input.size() && !is_blank(input[pos])) ++pos;
    const std::string token(input.substr(start, pos - start));
    if (!is_number(token)) {
      return failure(out, with_name(answer,
                                    " введён неверно. Введите число, дробную часть "
                                    "отделяйте точкой, например 0.5"));
    }
    const double value = correctly_rounded(token) + 0.0;
    // Tested before the sign, so a negative number beyond the range of a double is too large, not
    // negative.
    if (std::isinf(value)) return failure(out, with_name(answer, " слишком велик."));
    answers[answer] = value;
    if (answer < 2 && value < 0)
      return failure(out, with_name(answer, " не может быть отрицательным."));
    // Checked before the third prompt is added: "20 10" fails with two prompts in the output.
    // Equal diameters pass.
    if (answer == 1 && value < answers[0]) {
      return failure(out, "внешний диаметр диска меньше внутреннего.");
    }
    if (answer == 2 && value <= 0) return failure(out, "диаметр провода должен быть больше нуля.");
  }

  const double res = winding_formula(answers[0], answers[1], answers[2]).res;
  if (!std::isfinite(res)) return failure(out, "результат слишком велик.");
  std::ostringstream shown;
  // The classic locale keeps the point as decimal separator whatever the global locale is.
  shown.imbue(std::locale::classic());
  shown << res;
  return {0, transcript_with_result(success_transcript, shown.str()), ""};
}
