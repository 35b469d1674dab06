#include "number_reader.h"

#include <fast_float/fast_float.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Every double, and every point halfway between two neighbouring doubles, is written exactly
// with at most 768 significant decimal digits. So the first 800 significant digits, and one
// more non-zero digit standing for any non-zero digit after them, round to the same double as
// the whole number does: no double and no halfway point lies between the two.
constexpr std::size_t kKeptDigits = 800;

// A number of the form 0.DDD (at most 801 digits D, the first non-zero) times ten to this
// power or beyond is infinite as a double, and times ten to its negative or below rounds to
// zero; the largest double is below 1e309 and the smallest above 4e-324.
constexpr long long kExponentLimit = 1000;

// An exponent field is counted up to here and no further. The point's own shift is at most
// the count of characters read, far below this, so the sum keeps its sign and its side of
// the limit above.
constexpr long long kExponentFieldCap = 100'000'000'000'000'000;

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// fast_float's conversion, most of the reader's code, in a function of its own. WebKit compiles
// a function of the page's core to machine code once its calls and loops reach a count: with this
// inlined, read_number reached it within a page's first three answers. Kept apart, with the
// rounding to six digits (number_format.cc), the first result came about 2 ms sooner. (The
// page's build keeps binaryen from inlining them back.)
[[gnu::noinline]] double convert(const char* begin, const char* end) {
  double converted = 0;
  fast_float::from_chars(begin, end, converted);
  return converted;
}

// The number in a short form with the same value, "-0.25e3" for "-250.000", that fast_float
// converts: a sign, "0.", the kept digits and one for those dropped, and the exponent.
class ShortForm {
 public:
  void append(char c) { text_[size_++] = c; }
  void append_exponent(long long exponent) {
    append('e');
    if (exponent < 0) append('-');
    std::array<char, 8> reversed{};
    std::size_t count = 0;
    for (long long rest = exponent < 0 ? -exponent : exponent; count == 0 || rest != 0;
         rest /= 10) {
      reversed[count++] = static_cast<char>('0' + rest % 10);
    }
    while (count > 0) append(reversed[--count]);
  }
  const char* begin() const { return text_.data(); }
  const char* end() const { return text_.data() + size_; }

 private:
  // "-0.", the digits, the one for those dropped, "e-1000".
  std::array<char, 3 + kKeptDigits + 1 + 6> text_{};
  std::size_t size_ = 0;
};

// The characters of a number as the stream's extraction takes them. What it keeps of them is
// enough to give the same double.
class NumberScanner {
 public:
  explicit NumberScanner(CharacterSource& source) : source_(source) {}

  void scan() {
    int c = source_.peek();
    if (c == '+' || c == '-') {
      negative_ = c == '-';
      c = next();
    }
    while (c != CharacterSource::kEnd) {
      if (is_digit(c)) {
        take_digit(static_cast<char>(c));
      } else if (c == '.' && !found_point_ && !found_exponent_) {
        found_point_ = true;
      } else if ((c == 'e' || c == 'E') && !found_exponent_ && found_digit_) {
        found_exponent_ = true;
        c = next();
        if (c == CharacterSource::kEnd) break;
        if (c != '+' && c != '-') continue;
        negative_exponent_ = c == '-';
      } else {
        break;
      }
      c = next();
    }
  }

  // A digit, and when there is an exponent mark, a digit after it.
  bool complete() const { return found_digit_ && (!found_exponent_ || found_exponent_digit_); }

  // The short form of a complete number.
  ShortForm short_form() const {
    ShortForm form;
    if (negative_) form.append('-');
    form.append('0');
    if (significant_count_ == 0) return form;
    form.append('.');
    for (std::size_t i = 0; i < significant_count_; ++i) form.append(significant_[i]);
    if (dropped_non_zero_) form.append('1');
    long long exponent = point_shift_ + (negative_exponent_ ? -exponent_field_ : exponent_field_);
    if (exponent > kExponentLimit) exponent = kExponentLimit;
    if (exponent < -kExponentLimit) exponent = -kExponentLimit;
    form.append_exponent(exponent);
    return form;
  }

 private:
  int next() {
    source_.advance();
    return source_.peek();
  }

  void take_digit(char digit) {
    if (found_exponent_) {
      found_exponent_digit_ = true;
      if (exponent_field_ < kExponentFieldCap)
        exponent_field_ = exponent_field_ * 10 + (digit - '0');
      return;
    }
    found_digit_ = true;
    if (significant_count_ == 0 && digit == '0') {
      // A leading zero after the point moves the first significant digit one place right.
      if (found_point_) --point_shift_;
      return;
    }
    if (!found_point_) ++point_shift_;
    if (significant_count_ < kKeptDigits) {
      significant_[significant_count_++] = digit;
    } else if (digit != '0') {
      dropped_non_zero_ = true;
    }
  }

  CharacterSource& source_;
  bool negative_ = false;
  bool found_digit_ = false;
  bool found_point_ = false;
  bool found_exponent_ = false;
  bool found_exponent_digit_ = false;
  bool negative_exponent_ = false;
  // From the first non-zero digit on, at most kKeptDigits of them.
  std::array<char, kKeptDigits> significant_{};
  std::size_t significant_count_ = 0;
  bool dropped_non_zero_ = false;
  long long point_shift_ = 0;  // the number is 0.significant_ times ten to this power
  long long exponent_field_ = 0;
};

}  // namespace

bool is_blank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void skip_blanks(CharacterSource& source) {
  while (is_blank(source.peek())) source.advance();
}

Number read_number(CharacterSource& source) {
  NumberScanner scanner(source);
  scanner.scan();
  if (!scanner.complete()) return {NumberKind::none, 0};
  // The C libraries' own conversions cannot be relied on to round correctly: mingw-w64's goes
  // wrong with the x87 unit at 53-bit precision, and emscripten's libc++ refuses subnormals.
  // So every build converts the short form with fast_float, which always rounds to nearest.
  const ShortForm form = scanner.short_form();
  const double converted = convert(form.begin(), form.end());
  if (std::isinf(converted)) {
    return {NumberKind::too_large, std::copysign(std::numeric_limits<double>::max(), converted)};
  }
  return {NumberKind::finite, converted};
}
