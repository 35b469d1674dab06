#include "number_format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr int kSignificantDigits = 6;

// An unsigned integer of up to 1,280 bits, enough for the largest double times ten, and for the
// smallest subnormal's 2^1074 against its scaled significand: the few operations that exact
// decimal digits of a double take.
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : 1;
  }

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void multiply_by_power_of_ten(int exponent) {
    for (; exponent >= 9; exponent -= 9) multiply(1'000'000'000);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    multiply(rest);
  }

  void shift_left(int bits) {
    const auto words = static_cast<std::size_t>(bits / 32);
    for (std::size_t i = size_; i-- > 0;) limbs_[i + words] = limbs_[i];
    for (std::size_t i = 0; i < words; ++i) limbs_[i] = 0;
    size_ += words;
    multiply(std::uint32_t{1} << (bits % 32));
  }

  void subtract(const BigNumber& other) {  // other is at most this
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::int64_t difference =
          std::int64_t{limbs_[i]} - (i < other.size_ ? other.limbs_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
  }

  friend int compare(const BigNumber& a, const BigNumber& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (std::size_t i = a.size_; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::array<std::uint32_t, 40> limbs_{};
  std::size_t size_ = 1;
};

// The value rounded to six significant digits d0.d1d2d3d4d5 times ten to `exponent`, d0 not
// zero but for zero; the first `count` digits are all but the trailing zeros.
struct Rounded {
  bool negative = false;
  std::array<char, kSignificantDigits> digits{};
  int count = 1;
  int exponent = 0;
};

// Never inlined, as the reader's conversion is not (see number_reader.cc): the loops of its
// exact arithmetic would count towards WebKit compiling the page's evaluate().
[[gnu::noinline]] Rounded round_to_six_digits(double value) {
  Rounded rounded;
  rounded.negative = std::signbit(value);
  rounded.digits.fill('0');
  if (value == 0) return rounded;

  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int binary_exponent = -1074;
  if (biased_exponent != 0) {
    significand |= std::uint64_t{1} << 52;
    binary_exponent = biased_exponent - 1075;
  }
  // |value| = remainder / scale, kept exact as the digits are taken.
  BigNumber remainder(significand);
  BigNumber scale(1);
  if (binary_exponent >= 0) {
    remainder.shift_left(binary_exponent);
  } else {
    scale.shift_left(-binary_exponent);
  }
  // A guess at the decimal exponent, put right below, so that 1 <= remainder / scale < 10.
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  if (exponent >= 0) {
    scale.multiply_by_power_of_ten(exponent);
  } else {
    remainder.multiply_by_power_of_ten(-exponent);
  }
  BigNumber ten_scales = scale;
  ten_scales.multiply(10);
  while (compare(remainder, ten_scales) >= 0) {
    scale.multiply(10);
    ten_scales.multiply(10);
    ++exponent;
  }
  while (compare(remainder, scale) < 0) {
    remainder.multiply(10);
    --exponent;
  }

  for (int i = 0; i < kSignificantDigits; ++i) {
    if (i > 0) remainder.multiply(10);
    char digit = '0';
    while (compare(remainder, scale) >= 0) {
      remainder.subtract(scale);
      ++digit;
    }
    rounded.digits[static_cast<std::size_t>(i)] = digit;
  }
  // The rest against half a unit of the last digit; a tie goes to the even digit.
  remainder.multiply(2);
  const int against_half = compare(remainder, scale);
  const bool odd = (rounded.digits.back() - '0') % 2 != 0;
  if (against_half > 0 || (against_half == 0 && odd)) {
    std::size_t i = rounded.digits.size();
    while (i > 0 && rounded.digits[i - 1] == '9') rounded.digits[--i] = '0';
    if (i > 0) {
      ++rounded.digits[i - 1];
    } else {  // 999999.5 and the like: 1000000
      rounded.digits.front() = '1';
      ++exponent;
    }
  }
  rounded.exponent = exponent;
  rounded.count = kSignificantDigits;
  while (rounded.count > 1 && rounded.digits[static_cast<std::size_t>(rounded.count - 1)] == '0') {
    --rounded.count;
  }
  return rounded;
}

// How a notation writes the parts the two have in common.
struct Notation {
  std::string_view point;
  // Puts the power of ten after the digits of a number in scientific notation.
  void (*write_power)(std::string& text, int exponent);
};

void write_number(double value, const Notation& notation, std::string& text) {
  const Rounded rounded = round_to_six_digits(value);
  if (rounded.negative) text += '-';
  const auto digit = [&rounded](int i) { return rounded.digits[static_cast<std::size_t>(i)]; };
  const int exponent = rounded.exponent;
  if (exponent < -4 || exponent >= kSignificantDigits) {
    text += digit(0);
    if (rounded.count > 1) {
      text += notation.point;
      for (int i = 1; i < rounded.count; ++i) text += digit(i);
    }
    notation.write_power(text, exponent);
  } else if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) text += digit(i);
    if (rounded.count > exponent + 1) {
      text += notation.point;
      for (int i = exponent + 1; i < rounded.count; ++i) text += digit(i);
    }
  } else {
    text += '0';
    text += notation.point;
    for (int i = exponent; i < -1; ++i) text += '0';
    for (int i = 0; i < rounded.count; ++i) text += digit(i);
  }
}

// "e+08", "e-05", "e+308": a sign and at least two digits.
void write_e_power(std::string& text, int exponent) {
  text += 'e';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude >= 100) text += static_cast<char>('0' + magnitude / 100);
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
}

// "·10⁸", "·10⁻⁵", "·10³⁰⁸".
void write_superscript_power(std::string& text, int exponent) {
  static constexpr std::array<std::string_view, 10> kSuperscriptDigits = {"⁰", "¹", "²", "³", "⁴",
                                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
  text += "·10";
  if (exponent < 0) text += "⁻";
  const int magnitude = std::abs(exponent);
  if (magnitude >= 100) text += kSuperscriptDigits[static_cast<std::size_t>(magnitude / 100)];
  if (magnitude >= 10) text += kSuperscriptDigits[static_cast<std::size_t>(magnitude / 10 % 10)];
  text += kSuperscriptDigits[static_cast<std::size_t>(magnitude % 10)];
}

}  // namespace

std::string general_notation(double value) {
  std::string text;
  write_number(value, {".", write_e_power}, text);
  return text;
}

std::string russian_notation(double value) {
  std::string text;
  write_number(value, {",", write_superscript_power}, text);
  return text;
}
