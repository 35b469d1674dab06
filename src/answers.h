#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "number_reader.h"
#include "questions.h"

// The rules for the three answers and the lines that tell their outcome, in the words of
// texts.h, for any way of asking: the console dialogue asks one question after another, a form
// may hold all three at once.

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
std::variant<double, Refusal> checked_wire_length(double dv, double dn, double sp);

// "ОШИБКА: " and the reason in words, as one line without its end.
std::string error_line(const Refusal& refusal);

// The same line in the page's words: its fields take a comma for the point too.
std::string page_error_line(const Refusal& refusal);

// "РЕЗУЛЬТАТ= 2.512 МЕТРОВ ": the length with six significant digits, as a stream writes it.
std::string result_line(double res);
