#include "answers.h"

#include <cmath>

#include "number_format.h"
#include "winding.h"

namespace {

constexpr std::string_view kAsk = "ВВЕДИТЕ ";
constexpr std::string_view kInMillimetres = " В МИЛЛИМЕТРАХ";
constexpr std::string_view kPressEnter = " И НАЖМИТЕ Enter";

constexpr std::string_view kInnerSubject = "ВНУТРЕННИЙ ДИАМЕТР ДИСКА";
constexpr std::string_view kOuterSubject = "ВНЕШНИЙ ДИАМЕТР ДИСКА";
constexpr std::string_view kWireSubject = "ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ";

constexpr std::string_view kInnerName = "внутренний диаметр диска";
constexpr std::string_view kOuterName = "внешний диаметр диска";
constexpr std::string_view kWireName = "диаметр провода";

constexpr std::string_view kResultLabel = "РЕЗУЛЬТАТ= ";
constexpr std::string_view kUnitLabel = " МЕТРОВ ";

constexpr std::string_view kErrorPrefix = "ОШИБКА: ";
constexpr std::string_view kNotANumber =
    " введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5";
constexpr std::string_view kTooLarge = " слишком велик.";
constexpr std::string_view kMissing = " не введён.";
constexpr std::string_view kNegative = " не может быть отрицательным.";
constexpr std::string_view kWireNotPositive = "диаметр провода должен быть больше нуля.";
constexpr std::string_view kOuterSmaller = "внешний диаметр диска меньше внутреннего.";
constexpr std::string_view kResultTooLarge = "результат слишком велик.";
constexpr std::string_view kReadFailed = "не удалось прочитать ввод.";
constexpr std::string_view kWriteFailed = "не удалось вывести результат.";

}  // namespace

std::string prompt(Question question) {
  std::string text(kAsk);
  text += subject(question);
  if (question != Question::wire_diameter) text += kInMillimetres;
  text += kPressEnter;
  return text;
}

std::string_view subject(Question question) {
  switch (question) {
    case Question::inner_diameter:
      return kInnerSubject;
    case Question::outer_diameter:
      return kOuterSubject;
    case Question::wire_diameter:
      break;
  }
  return kWireSubject;
}

std::string_view name(Question question) {
  switch (question) {
    case Question::inner_diameter:
      return kInnerName;
    case Question::outer_diameter:
      return kOuterName;
    case Question::wire_diameter:
      break;
  }
  return kWireName;
}

std::variant<double, Refusal> read_answer(CharacterSource& source, Question question) {
  skip_blanks(source);
  if (source.peek() == CharacterSource::kEnd) return Refusal{Reason::missing, question};
  const Number number = read_number(source);
  // "12abc", "2,5" or "1.2.3" begin with a number but are not one.
  const int next = source.peek();
  const bool ends_at_blank = next == CharacterSource::kEnd || is_blank(next);
  if (!ends_at_blank || number.kind == NumberKind::none) {
    return Refusal{Reason::not_a_number, question};
  }
  if (number.kind == NumberKind::too_large) return Refusal{Reason::too_large, question};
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

std::variant<double, Refusal> wire_length(double dv, double dn, double sp) {
  const double res = winding_length(dv, dn, sp).res;
  if (!std::isfinite(res)) return Refusal{Reason::result_too_large, std::nullopt};
  return res;
}

std::string error_line(const Refusal& refusal) {
  std::string line(kErrorPrefix);
  const auto named = [&](std::string_view predicate) {
    line += name(*refusal.question);
    line += predicate;
  };
  switch (refusal.reason) {
    case Reason::missing:
      named(kMissing);
      break;
    case Reason::not_a_number:
      named(kNotANumber);
      break;
    case Reason::too_large:
      named(kTooLarge);
      break;
    case Reason::negative:
      named(kNegative);
      break;
    case Reason::not_positive:
      line += kWireNotPositive;
      break;
    case Reason::outer_smaller:
      line += kOuterSmaller;
      break;
    case Reason::result_too_large:
      line += kResultTooLarge;
      break;
    case Reason::read_failed:
      line += kReadFailed;
      break;
    case Reason::write_failed:
      line += kWriteFailed;
      break;
  }
  return line;
}

std::string result_line(double res) {
  std::string line(kResultLabel);
  line += general_notation(res);
  line += kUnitLabel;
  return line;
}
