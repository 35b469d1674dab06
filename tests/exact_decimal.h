#pragma once

// Exact decimal arithmetic on doubles, for numbers whose rounding is decided in their last
// digits: halfway points between doubles, and numbers just above or below them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <limits>
#include <string>
#include <vector>

// The exact decimal digits of a double, in fixed notation with enough decimals for every one.
inline constexpr int kDecimals = 1080;

inline std::string exact(double value) {
  std::vector<char> text(static_cast<std::size_t>(kDecimals) + 400);
  std::snprintf(text.data(), text.size(), "%.*f", kDecimals, value);
  return text.data();
}

// Sum of two non-negative numbers in fixed notation with kDecimals decimals.
inline std::string add(const std::string& a, const std::string& b) {
  const std::size_t width = std::max(a.size(), b.size());
  const std::string x = std::string(width - a.size(), '0') + a;
  const std::string y = std::string(width - b.size(), '0') + b;
  std::string sum(width, '0');
  int carry = 0;
  for (std::size_t i = width; i-- > 0;) {
    if (x[i] == '.') {
      sum[i] = '.';
      continue;
    }
    const int digit = (x[i] - '0') + (y[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  return carry != 0 ? "1" + sum : sum;
}

// Half of a number in fixed notation; one more decimal holds the remainder.
inline std::string half(const std::string& a) {
  std::string halved;
  int remainder = 0;
  for (char c : a + "0") {
    if (c == '.') {
      halved += '.';
      continue;
    }
    const int value = remainder * 10 + (c - '0');
    halved += static_cast<char>('0' + value / 2);
    remainder = value % 2;
  }
  return halved;
}

// A number as its significant digits and the power of ten that makes them a fraction: the value
// is 0.digits times ten to `exponent`, with no leading or trailing zero in `digits`, which is
// empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
};

// The value of a complete number of the reader's grammar ("-12.5e-3", ".5", "7."), or of a
// number in fixed notation.
inline Decimal parse_decimal(const std::string& text) {
  Decimal number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  bool after_point = false;
  long long point_shift = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      after_point = true;
    } else if (number.digits.empty() && text[i] == '0') {
      if (after_point) --point_shift;
    } else {
      if (!after_point) ++point_shift;
      number.digits += text[i];
    }
  }
  long long exponent = 0;
  bool negative_exponent = false;
  if (i < text.size()) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
    // Far beyond the range of a double either way, whatever the digits.
    for (; i < text.size(); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
  }
  number.digits.erase(number.digits.find_last_not_of('0') + 1);
  number.exponent = point_shift + (negative_exponent ? -exponent : exponent);
  return number;
}

// Which of two magnitudes is larger: negative, zero or positive, as for strcmp.
inline int compare_magnitudes(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) {
    return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
  }
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  return a.digits.compare(b.digits);
}

// The double nearest to a complete number, ties to even, or an infinity where that lies beyond
// the largest double's halfway point to 2^1024: worked out from the exact decimal values of
// doubles and of the points halfway between them, with no conversion of the C library's.
inline double correctly_rounded(const std::string& text) {
  const Decimal number = parse_decimal(text);
  const double sign = number.negative ? -1.0 : 1.0;
  const auto at_most = [&number](double candidate) {
    return compare_magnitudes(parse_decimal(exact(candidate)), number) <= 0;
  };
  // The largest double not above the number, found over the ordered bit patterns of positive
  // doubles. The C library's conversion only suggests where to look first: its neighbourhood is
  // checked like any other, and searched past when the guess is wrong.
  const double largest = std::numeric_limits<double>::max();
  unsigned long long low = 0;
  unsigned long long high = 0;
  std::memcpy(&high, &largest, sizeof high);
  const double guess = std::min(std::abs(std::strtod(text.c_str(), nullptr)), largest);
  unsigned long long guess_bits = 0;
  std::memcpy(&guess_bits, &guess, sizeof guess_bits);
  for (const unsigned long long pattern : {guess_bits - (guess_bits > 0 ? 1 : 0), guess_bits}) {
    double candidate = 0;
    std::memcpy(&candidate, &pattern, sizeof candidate);
    if (at_most(candidate) && (pattern == high || !at_most(std::nextafter(candidate, INFINITY)))) {
      low = high = pattern;
    }
  }
  while (low < high) {
    const unsigned long long middle = low + (high - low + 1) / 2;
    double candidate = 0;
    std::memcpy(&candidate, &middle, sizeof candidate);
    if (at_most(candidate)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  double below = 0;
  std::memcpy(&below, &low, sizeof below);
  // The next one up, 2^1024 past the largest double, is the largest plus its own spacing.
  const std::string above = below == largest
                                ? add(exact(largest), exact(largest - std::nextafter(largest, 0.0)))
                                : exact(std::nextafter(below, INFINITY));
  const int side = compare_magnitudes(number, parse_decimal(half(add(exact(below), above))));
  const bool even = (low & 1) == 0;
  if (side < 0 || (side == 0 && even)) return sign * below;
  return below == largest ? sign * INFINITY : sign * std::nextafter(below, INFINITY);
}

// What a read of a double must store, from what the stream's own extraction stored and set and
// the characters it took, the blanks it skipped first included: where it converted a number,
// the double that number rounds to exactly, or beyond the range of a double the largest one
// with the number's sign (the stream then fails too); where it found no number, what it stored.
inline double exact_reading(double stream_value, std::ios_base::iostate stream_state,
                            const std::string& taken) {
  const bool converted = (stream_state & std::ios_base::failbit) == 0 ||
                         std::abs(stream_value) == std::numeric_limits<double>::max();
  if (!converted) return stream_value;
  const double exactly = correctly_rounded(taken.substr(taken.find_first_not_of(" \t\n\v\f\r")));
  return std::isinf(exactly) ? std::copysign(std::numeric_limits<double>::max(), exactly) : exactly;
}
