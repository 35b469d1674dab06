#include "number_reader.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <streambuf>
#include <string>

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

using Traits = std::istream::traits_type;

bool is_digit(Traits::int_type c) { return c >= '0' && c <= '9'; }

// The characters of a number as the stream's extraction takes them: an optional sign, digits
// with at most one point, then, once there is a digit, an exponent mark with an optional sign
// and digits. What it keeps of them is enough to give the same double.
class NumberScanner {
 public:
  explicit NumberScanner(std::streambuf& buffer) : buffer_(buffer), c_(buffer.sgetc()) {}

  void scan() {
    if (c_ == '+' || c_ == '-') {
      negative_ = c_ == '-';
      next();
    }
    while (!at_end()) {
      if (is_digit(c_)) {
        take_digit(Traits::to_char_type(c_));
      } else if (c_ == '.' && !found_point_ && !found_exponent_) {
        found_point_ = true;
      } else if ((c_ == 'e' || c_ == 'E') && !found_exponent_ && found_digit_) {
        found_exponent_ = true;
        next();
        if (at_end()) break;
        if (c_ != '+' && c_ != '-') continue;
        negative_exponent_ = c_ == '-';
      } else {
        break;
      }
      next();
    }
  }

  bool at_end() const { return Traits::eq_int_type(c_, Traits::eof()); }

  // A digit, and when there is an exponent mark, a digit after it.
  bool complete() const { return found_digit_ && (!found_exponent_ || found_exponent_digit_); }

  // The number in a short form with the same value: "-0.25e3" for "-250.000" (text of a
  // complete number only).
  std::string text() const {
    std::string shortened = negative_ ? "-0" : "0";
    if (significant_.empty()) return shortened;
    const long long exponent =
        std::clamp(point_shift_ + (negative_exponent_ ? -exponent_field_ : exponent_field_),
                   -kExponentLimit, kExponentLimit);
    shortened += '.';
    shortened += significant_;
    if (dropped_non_zero_) shortened += '1';
    shortened += 'e';
    shortened += std::to_string(exponent);
    return shortened;
  }

 private:
  void next() { c_ = buffer_.snextc(); }

  void take_digit(char digit) {
    if (found_exponent_) {
      found_exponent_digit_ = true;
      if (exponent_field_ < kExponentFieldCap)
        exponent_field_ = exponent_field_ * 10 + (digit - '0');
      return;
    }
    found_digit_ = true;
    if (significant_.empty() && digit == '0') {
      // A leading zero after the point moves the first significant digit one place right.
      if (found_point_) --point_shift_;
      return;
    }
    if (!found_point_) ++point_shift_;
    if (significant_.size() < kKeptDigits) {
      significant_ += digit;
    } else if (digit != '0') {
      dropped_non_zero_ = true;
    }
  }

  std::streambuf& buffer_;
  Traits::int_type c_;
  bool negative_ = false;
  bool found_digit_ = false;
  bool found_point_ = false;
  bool found_exponent_ = false;
  bool found_exponent_digit_ = false;
  bool negative_exponent_ = false;
  std::string significant_;  // from the first non-zero digit on, at most kKeptDigits of them
  bool dropped_non_zero_ = false;
  long long point_shift_ = 0;  // the number is 0.significant_ times ten to this power
  long long exponent_field_ = 0;
};

// The C libraries' own conversions cannot be relied on to round correctly: mingw-w64's goes
// wrong with the x87 unit at 53-bit precision, and emscripten's libc++ refuses subnormals. So
// every build converts the short form with fast_float, which always rounds to nearest.
void convert(const std::string& text, double& value, std::ios_base::iostate& state) {
  double converted = 0;
  fast_float::from_chars(text.data(), text.data() + text.size(), converted);
  if (std::isinf(converted)) {
    value = std::copysign(std::numeric_limits<double>::max(), converted);
    state |= std::ios_base::failbit;
  } else {
    value = converted;
  }
}

}  // namespace

std::istream& read_double(std::istream& in, double& value) {
  const std::istream::sentry sentry(in);
  if (!sentry) return in;
  std::ios_base::iostate state = std::ios_base::goodbit;
  try {
    NumberScanner scanner(*in.rdbuf());
    scanner.scan();
    if (scanner.complete()) {
      convert(scanner.text(), value, state);
    } else {
      value = 0;
      state |= std::ios_base::failbit;
    }
    if (scanner.at_end()) state |= std::ios_base::eofbit;
  } catch (...) {
    // A failed read, as the stream buffer reports it; the stream's extraction does the same.
    in.setstate(std::ios_base::badbit);
    return in;
  }
  in.setstate(state);
  return in;
}
