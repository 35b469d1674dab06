#pragma once

// Exact decimal arithmetic on doubles, for numbers whose rounding is decided in their last
// digits: halfway points between doubles, and numbers just above or below them.

#include <algorithm>
#include <cstdio>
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
