#include "dialogue.h"

#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "number_reader.h"
#include "winding.h"

namespace {

constexpr std::string_view kInnerPrompt =
    "ВВЕДИТЕ ВНУТРЕННИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter";
constexpr std::string_view kOuterPrompt =
    "ВВЕДИТЕ ВНЕШНИЙ ДИАМЕТР ДИСКА В МИЛЛИМЕТРАХ И НАЖМИТЕ Enter";
constexpr std::string_view kWirePrompt =
    "ВВЕДИТЕ ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ И НАЖМИТЕ Enter";
constexpr std::string_view kResultLabel = "РЕЗУЛЬТАТ= ";
constexpr std::string_view kUnitLabel = " МЕТРОВ ";
constexpr std::string_view kFirstAdvice =
    " К расчетной длине провода можно добавить еще пол метра – этого будет достаточно для "
    "намотки самой катушки и для вывода свободных концов.";
constexpr std::string_view kSecondAdvice =
    "Расчет позволяет достаточно экономно использовать провод.";
constexpr std::string_view kWarningHeading = "ВАЖНО!!!";
constexpr std::string_view kThirdAdvice =
    "Рыхлая намотка уменьшает расход провода, но при этом ухудшается качество будущей катушки и "
    "её повторяемость";

constexpr std::string_view kInnerName = "внутренний диаметр диска";
constexpr std::string_view kOuterName = "внешний диаметр диска";
constexpr std::string_view kWireName = "диаметр провода";

constexpr std::string_view kErrorPrefix = "ОШИБКА: ";
constexpr std::string_view kNotANumber =
    " введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5";
constexpr std::string_view kTooLarge = " слишком велик.";
constexpr std::string_view kMissing = " не введён.";
constexpr std::string_view kNegative = " не может быть отрицательным.";
constexpr std::string_view kWireNotPositive = "диаметр провода должен быть больше нуля.";
constexpr std::string_view kOuterSmaller = "внешний диаметр диска меньше внутреннего.";
constexpr std::string_view kResultTooLarge = "результат слишком велик.";
constexpr std::string_view kWriteFailed = "не удалось вывести результат.";
constexpr std::string_view kReadFailed = "не удалось прочитать ввод.";

std::string concat(std::string_view a, std::string_view b) {
  std::string joined(a);
  joined += b;
  return joined;
}

class Dialogue {
 public:
  Dialogue(std::istream& in, std::ostream& out, std::ostream& err, Charset charset)
      : in_(in), out_(out), err_(err), charset_(charset) {}

  int run() {
    const std::optional<double> dv = ask(kInnerPrompt, kInnerName);
    if (!dv) return 1;
    if (*dv < 0) return fail(concat(kInnerName, kNegative));

    const std::optional<double> dn = ask(kOuterPrompt, kOuterName);
    if (!dn) return 1;
    if (*dn < 0) return fail(concat(kOuterName, kNegative));
    if (*dn < *dv) return fail(std::string(kOuterSmaller));

    const std::optional<double> sp = ask(kWirePrompt, kWireName);
    if (!sp) return 1;
    if (*sp <= 0) return fail(std::string(kWireNotPositive));

    const double res = winding_length(*dv, *dn, *sp).res;
    if (!std::isfinite(res)) return fail(std::string(kResultTooLarge));

    write_line({});
    out_ << encode(kResultLabel, charset_) << res << encode(kUnitLabel, charset_) << std::endl;
    for (std::string_view text :
         {std::string_view(), kFirstAdvice, std::string_view(), kSecondAdvice, std::string_view(),
          kWarningHeading, kThirdAdvice, std::string_view()}) {
      write_line(text);
    }
    // The stream's error state is sticky, so one look covers every line above.
    return out_.fail() ? fail(std::string(kWriteFailed)) : 0;
  }

 private:
  bool write_line(std::string_view text) {
    out_ << encode(text, charset_) << std::endl;
    return !out_.fail();
  }

  // Writes the prompt and reads its answer. On failure the error line is already written.
  std::optional<double> ask(std::string_view prompt, std::string_view name) {
    if (!write_line(prompt)) return refuse(std::string(kWriteFailed));
    in_ >> std::ws;
    const bool at_end = in_.peek() == std::istream::traits_type::eof();
    // The stream buffer reports a failed read as the badbit, apart from the end of input.
    if (in_.bad()) return refuse(std::string(kReadFailed));
    if (at_end) return refuse(concat(name, kMissing));
    double value = 0;
    read_double(in_, value);
    if (in_.bad()) return refuse(std::string(kReadFailed));
    const bool converted = !in_.fail();
    // A number beyond the range of a double is stored as the largest one, with the failbit.
    const bool overflow = !converted && std::abs(value) == std::numeric_limits<double>::max();
    in_.clear(in_.rdstate() & ~std::ios_base::failbit);
    // "12abc", "2,5" or "1.2.3" begin with a number but are not one.
    const std::istream::int_type next = in_.peek();
    const bool ends_at_blank =
        next == std::istream::traits_type::eof() ||
        std::isspace(std::istream::traits_type::to_char_type(next), in_.getloc());
    if (!ends_at_blank || (!converted && !overflow)) return refuse(concat(name, kNotANumber));
    if (overflow) return refuse(concat(name, kTooLarge));
    // "-0" is zero; its sign would otherwise reach the result as "-0".
    return value + 0.0;
  }

  // Writes the error line; returns the exit status of a run that ends with it.
  int fail(const std::string& message) {
    err_ << encode(concat(kErrorPrefix, message), charset_) << std::endl;
    return 1;
  }

  std::nullopt_t refuse(const std::string& message) {
    fail(message);
    return std::nullopt;
  }

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Charset charset_;
};

// Numbers are read and written with a point whatever locale the process or the user has set.
void use_classic_locale(std::ios& stream) {
  // imbue() rebuilds the stream's facet caches even when the locale stays the same.
  if (stream.getloc() != std::locale::classic()) stream.imbue(std::locale::classic());
}

}  // namespace

int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, Charset charset) {
  use_classic_locale(in);
  use_classic_locale(out);
  use_classic_locale(err);
  return Dialogue(in, out, err, charset).run();
}
