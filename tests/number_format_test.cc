// The length's six digits against the C library's "%.6g", which glibc works out exactly: edge
// cases, then doubles of every magnitude, subnormal ones and exact ties.
#include "number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printf_general(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

double from_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string shown(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

void expect_printf_digits(double value) {
  EXPECT_EQ(general_notation(value), printf_general(value)) << shown(value);
}

TEST(GeneralNotation, WritesWhatPrintfWritesAtTheEdges) {
  const double largest = std::numeric_limits<double>::max();
  const double smallest = std::numeric_limits<double>::denorm_min();
  const double smallest_normal = std::numeric_limits<double>::min();
  for (double value : {0.0, -0.0, 1.0, -1.0, 2.512, 0.937514, 3.925e8, 3.925e9, 0.5, 0.1, 0.3,
                       // Where fixed notation turns scientific, either side of the rounding.
                       1e-4, 9.999995e-5, 9.9999949e-5, 0.0001, 0.00012345678, 1e-5, 999999.0,
                       999999.5, 999999.4999, 1e6, 123456.0, 1234567.0, 99999.95, 99999.949999, 9.5,
                       9.9999951, 0.000999999501,
                       // Exact ties at the sixth digit go to the even digit.
                       1234565.0, 1234575.0, 123456.5, 123457.5, 1000005.0, 1000015.0, 8388608.5,
                       9999995.0, 9999985.0, 0.0000152587890625,
                       // Powers of two and ten, and the ends of the range.
                       1024.0, 1e15, 1e16, 1e22, 1e23, 9007199254740992.0, 1e100, 1e-100, 1e300,
                       1e308, largest, -largest, smallest, -smallest, smallest_normal,
                       std::nextafter(smallest_normal, 0.0), 4.94066e-324, 1e-310, 2.2e-308}) {
    expect_printf_digits(value);
  }
}

TEST(GeneralNotation, WritesWhatPrintfWritesForDoublesOfEveryMagnitude) {
  std::mt19937_64 random(20261220);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same in every run
  // Any bit pattern of a finite double, subnormal ones included.
  std::uniform_int_distribution<std::uint64_t> finite(0, 0x7fefffffffffffffULL);
  // A significand of few digits, where ties and boundaries lie, at any power of ten.
  std::uniform_int_distribution<long long> short_digits(1, 99'999'999);
  std::uniform_int_distribution<int> power(-330, 300);
  std::uniform_int_distribution<std::uint64_t> subnormal(1, (std::uint64_t{1} << 52) - 1);
  std::bernoulli_distribution negative(0.5);
  for (int i = 0; i < 100'000; ++i) {
    const double sign = negative(random) ? -1.0 : 1.0;
    expect_printf_digits(sign * from_bits(finite(random)));
    expect_printf_digits(sign * from_bits(subnormal(random)));
    expect_printf_digits(sign * static_cast<double>(short_digits(random)) *
                         std::pow(10.0, power(random)));
    if (HasFailure()) return;
  }
}

TEST(GeneralNotation, WritesWhatPrintfWritesForTiesAndTheirNeighbours) {
  // Seven significant digits ending in 5 are exact ties whenever the double holds them exactly:
  // integers up to 2^53, and halves, quarters and eighths of the smaller ones.
  std::mt19937_64 random(5);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same in every run
  std::uniform_int_distribution<long long> six_digits(100'000, 999'999);
  for (int i = 0; i < 20'000; ++i) {
    const double tie = static_cast<double>(six_digits(random) * 10 + 5);
    for (double scale : {1.0, 10.0, 1e6, 0.1, 0.125, 1024.0, 0x1p-20, 0x1p40}) {
      const double value = tie * scale;
      expect_printf_digits(value);
      expect_printf_digits(std::nextafter(value, 0.0));
      expect_printf_digits(std::nextafter(value, INFINITY));
    }
    if (HasFailure()) return;
  }
}

// "%.6g"'s text the Russian way, worked out from printf's: a comma, and the power of ten with
// superscript digits, without printf's plus sign and leading zeros.
std::string russian_from_printf(double value) {
  static const char* const kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = printf_general(value);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text[point] = ',';
  const std::size_t mark = text.find('e');
  if (mark == std::string::npos) return text;
  std::string power = "·10";
  if (text[mark + 1] == '-') power += "⁻";
  const std::size_t first = text.find_first_not_of('0', mark + 2);
  for (char digit : text.substr(first)) power += kSuperscripts[digit - '0'];
  return text.substr(0, mark) + power;
}

TEST(RussianNotation, WritesTheSameDigitsWithACommaAndASuperscriptPower) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {2.512, "2,512"},
      {3.925e8, "3,925·10⁸"},
      {1e-5, "1·10⁻⁵"},
      {0.0001, "0,0001"},
      {123456.0, "123456"},
      {1e6, "1·10⁶"},
      {1.7976931348623157e308, "1,79769·10³⁰⁸"},
      {4.9e-324, "4,94066·10⁻³²⁴"},
      {-2.5e-10, "-2,5·10⁻¹⁰"},
      {0.0, "0"},
      {12.0, "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(russian_notation(c.value), c.expected) << shown(c.value);

  std::mt19937_64 random(11);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same in every run
  std::uniform_int_distribution<std::uint64_t> finite(0, 0x7fefffffffffffffULL);
  for (int i = 0; i < 20'000; ++i) {
    const double value = from_bits(finite(random));
    EXPECT_EQ(russian_notation(value), russian_from_printf(value)) << shown(value);
    if (HasFailure()) return;
  }
}

}  // namespace
