#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "number_reader.h"

// The rules for the three answers and the words of every outcome, for any way of asking: the
// console dialogue asks one question after another, a form may hold all three at once.

// The questions, in the order the dialogue asks them.
enum class Question { inner_diameter, outer_diameter, wire_diameter };

// Why an answer, or the three together, cannot be used.
enum class Reason {
  missing,
  not_a_number,
  too_large,
  negative,
  not_positive,
  outer_smaller,
  result_too_large,
  read_failed,
  write_failed,
};

struct Refusal {
  Reason reason;
  // The answer the refusal concerns; none for the result and for a failed read
  // or write.
  std::optional<Question> question;
};

// The question as the dialogue asks it.
std::string prompt(Question question);

// What the question asks for, in capitals as in its prompt: "ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ".
std::string_view subject(Question question);

// The answer's name in an error line: "внутренний диаметр диска".
std::string_view name(Question question);

// Reads the answer to `question` from `source`: skips blanks and line ends, then takes one
// number, which must end at a blank or at the end of the input; what follows stays at hand.
// Refuses a number the question does not allow, and the end of the input before a number.
std::variant<double, Refusal> read_answer(CharacterSource& source, Question question);

// The refusal of a disk whose outer diameter is smaller than its inner one.
std::optional<Refusal> compare_diameters(double dv, double dn);

// The wire length in metres for three answers that read_answer and compare_diameters accept,
// or the refusal of a result beyond the range of a double.
std::variant<double, Refusal> wire_length(double dv, double dn, double sp);

// "ОШИБКА: " and the reason in words, as one line without its end.
std::string error_line(const Refusal& refusal);

// "РЕЗУЛЬТАТ= 2.512 МЕТРОВ ": the length with six significant digits, as a stream writes it.
std::string result_line(double res);

// The advice that follows the result.
inline constexpr std::string_view kFirstAdvice =
    " К расчетной длине провода можно добавить еще пол метра – этого будет достаточно для "
    "намотки самой катушки и для вывода свободных концов.";
inline constexpr std::string_view kSecondAdvice =
    "Расчет позволяет достаточно экономно использовать провод.";
inline constexpr std::string_view kWarningHeading = "ВАЖНО!!!";
inline constexpr std::string_view kThirdAdvice =
    "Рыхлая намотка уменьшает расход провода, но при этом ухудшается качество будущей катушки и "
    "её повторяемость";

// The lines that follow the result line and its empty line, empty ones included; the last is
// the third piece of advice.
inline constexpr std::string_view kAdviceLines[] = {
    kFirstAdvice, "", kSecondAdvice, "", kWarningHeading, kThirdAdvice,
};
