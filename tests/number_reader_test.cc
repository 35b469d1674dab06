// The bounded reader against the stream's own extraction of a double, for short oddities and for
// numbers thousands of digits long whose rounding is decided far beyond the digits the reader
// keeps: the same state and the same characters left, and the value that exact decimal
// arithmetic says the number rounds to (the stream's own only where no number was converted);
// read from the stream and from a text alike.
#include "number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "exact_decimal.h"
#include "fails_after.h"

namespace {

struct Extraction {
  double value;
  std::ios_base::iostate state;
  std::string left;
};

template <typename Read>
Extraction extract(std::istream& in, Read read) {
  double value = 12345.0;  // what a read that takes nothing leaves
  read(in, value);
  const std::ios_base::iostate state = in.rdstate();
  return {value, state, {std::istreambuf_iterator<char>(in.rdbuf()), {}}};
}

std::string bits(double value) {
  unsigned long long pattern = 0;
  std::memcpy(&pattern, &value, sizeof pattern);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%a (%016llx)", value, pattern);
  return shown;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

// Reads `input` both ways and expects the same outcome, with the value rounded exactly.
void expect_same_reading(const std::string& input) {
  std::istringstream by_stream(input);
  std::istringstream by_reader(input);
  by_stream.imbue(std::locale::classic());
  by_reader.imbue(std::locale::classic());
  Extraction expected = extract(by_stream, [](std::istream& in, double& v) { in >> v; });
  const Extraction got = extract(by_reader, read_double);
  expected.value = exact_reading(expected.value, expected.state,
                                 input.substr(0, input.size() - expected.left.size()));
  const std::string shown = input.size() <= 80 ? input
                                               : input.substr(0, 60) + "... (" +
                                                     std::to_string(input.size()) + " characters)";
  EXPECT_EQ(bits(got.value), bits(expected.value)) << shown;
  EXPECT_EQ(got.state, expected.state) << shown;
  EXPECT_EQ(got.left, expected.left) << shown;

  // The same from a text, as a form's field is read: blanks first, then the number.
  TextSource text(input);
  skip_blanks(text);
  const Number number = read_number(text);
  std::string left;
  for (; text.peek() != CharacterSource::kEnd; text.advance())
    left += static_cast<char>(text.peek());
  const bool failed = (expected.state & std::ios_base::failbit) != 0;
  const NumberKind kind = !failed ? NumberKind::finite
                          : std::abs(expected.value) == std::numeric_limits<double>::max()
                              ? NumberKind::too_large
                              : NumberKind::none;
  // No number is 0, also where the stream, finding nothing to read, leaves the value alone.
  EXPECT_EQ(bits(number.value), bits(kind == NumberKind::none ? 0.0 : expected.value))
      << "from a text: " << shown;
  EXPECT_EQ(number.kind, kind) << "from a text: " << shown;
  EXPECT_EQ(left, expected.left) << "from a text: " << shown;
}

// Short oddities, each also read with a character after it.
std::vector<std::string> odd_numbers() {
  return {"",
          "   ",
          " \n\t20",
          "\v\f\r 20",
          "+",
          "-",
          ".",
          "+.",
          "-.e1",
          "e5",
          "0",
          "-0",
          "+0.",
          "000",
          "00.000",
          "0012.5000",
          ".5",
          "5.",
          "1e",
          "1e+",
          "1E-",
          "1e+x",
          "1ex",
          "1e5",
          "1E+05",
          "1e-5",
          "1e0005",
          "1e+-5",
          "+-1",
          "--1",
          "1ee5",
          "1e5.5",
          "1e5e5",
          "1.2.3",
          "12abc",
          "2,5",
          "inf",
          "-inf",
          "nan",
          "0x10",
          "1e400",
          "-1e400",
          "1e-400",
          "-1e-400",
          "4.9e-324",
          "2.4703282292062327e-324",
          "2.4703282292062328e-324",
          "2.2250738585072011e-308",
          "1.7976931348623157e308",
          "1.7976931348623158e308",
          "1.7976931348623159e308",
          "0e99999999999999999999999",
          "1e99999999999999999999999",
          "1e-99999999999999999999999",
          "-0.0e-99999999999999999999",
          "123456789012345678901234567890",
          "0.1",
          "0.3",
          "20",
          "60",
          "0.5"};
}

const char* const kAfterNumbers[] = {"", " 7", "\n", "x", ".", "e", "+"};

TEST(NumberReader, TakesWhatTheStreamTakes) {
  for (const std::string& number : odd_numbers()) {
    for (const char* after : kAfterNumbers) {
      expect_same_reading(number + after);
    }
  }
}

// The point exactly halfway between a positive double and the next one up.
std::string halfway_above(double value) {
  return half(add(exact(value), exact(std::nextafter(value, INFINITY))));
}

// Just below an exact decimal: its last non-zero digit one less, then nines.
std::string just_below(std::string exact_text, std::size_t nines) {
  std::size_t last = exact_text.find_last_not_of("0.");
  exact_text[last] = static_cast<char>(exact_text[last] - 1);
  for (std::size_t i = last + 1; i < exact_text.size(); ++i) {
    if (exact_text[i] == '0') exact_text[i] = '9';
  }
  return exact_text + std::string(nines, '9');
}

// The same number written as an integer with a negative exponent, "1234e-3" for "1.234".
std::string as_integer_with_exponent(const std::string& fixed) {
  const std::size_t point = fixed.find('.');
  const std::size_t decimals = fixed.size() - point - 1;
  return fixed.substr(0, point) + fixed.substr(point + 1) + "e-" + std::to_string(decimals);
}

std::vector<double> doubles_to_round_between() {
  std::vector<double> values = {1.0,
                                0.1,
                                20.0,
                                9007199254740992.0,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                std::numeric_limits<double>::max() / 2,
                                std::nextafter(std::numeric_limits<double>::max(), 0.0)};
  std::mt19937_64 random(20261220);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same in every run
  std::uniform_int_distribution<unsigned long long> patterns(1, 0x7fefffffffffffffULL);
  for (int i = 0; i < 60; ++i) {
    const unsigned long long pattern = patterns(random);
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    values.push_back(value);
  }
  return values;
}

TEST(NumberReader, RoundsHalfwayCasesExactly) {
  for (double value : doubles_to_round_between()) {
    const std::string halfway = halfway_above(value);
    // Far beyond the digits kept, a non-zero digit lifts the number above the halfway point,
    // and nines put it just below; the rounding differs, so the test also sees it.
    const std::string above = halfway + std::string(3000, '0') + "1";
    const std::string below = just_below(halfway, 3000);
    for (const std::string& number : {halfway, above, below, "-" + above, "+" + below}) {
      expect_same_reading(number);
      expect_same_reading(as_integer_with_exponent(number) + " ");
    }
    std::istringstream up(above);
    std::istringstream down(below);
    double rounded_up = 0;
    double rounded_down = 0;
    read_double(up, rounded_up);
    read_double(down, rounded_down);
    EXPECT_EQ(rounded_up, std::nextafter(value, INFINITY)) << bits(value);
    EXPECT_EQ(rounded_down, value) << bits(value);
  }
}

TEST(NumberReader, ReadsTheEdgesOfTheRangeExactly) {
  const double largest = std::numeric_limits<double>::max();
  // Halfway between the largest double and 2^1024, where a number becomes too large.
  const std::string overflow =
      half(add(exact(largest), exact(largest - std::nextafter(largest, 0.0))));
  // Halfway between zero and the smallest double, where a number becomes zero.
  const std::string underflow = half(exact(std::numeric_limits<double>::denorm_min()));
  for (const std::string& edge : {overflow, underflow}) {
    expect_same_reading(edge);
    expect_same_reading(edge + std::string(2000, '0') + "1");
    expect_same_reading(just_below(edge, 2000));
  }
}

TEST(NumberReader, ReadsLongNumbersExactly) {
  std::mt19937_64 random(7);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same in every run
  const auto digits = [&random](std::size_t count) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + digit(random));
    return text;
  };
  std::uniform_int_distribution<std::size_t> length(1, 3000);
  std::uniform_int_distribution<int> exponent(-2500, 2500);
  for (int i = 0; i < 200; ++i) {
    const std::string integer = std::string(length(random) % 5, '0') + digits(length(random));
    const std::string fraction = std::string(length(random), '0') + digits(length(random));
    expect_same_reading(joined({integer, ".", fraction}));
    expect_same_reading(joined({"0.", fraction, "e", std::to_string(exponent(random))}));
    expect_same_reading(joined({integer, "e", std::to_string(exponent(random)), "x"}));
  }
  // Shifts of the point that only cancel out in full.
  const std::string zeros(100000, '0');
  expect_same_reading("0." + zeros + "15e100001");
  expect_same_reading("1" + zeros + "e-100000");
  expect_same_reading("1" + zeros + "e-99692");
  expect_same_reading("1e" + zeros + "308");
  expect_same_reading("1e-" + zeros + "1");
  expect_same_reading("0." + zeros + "1e-" + zeros);
}

TEST(NumberReader, ReportsAFailedReadAsTheStreamDoes) {
  for (const char* before_failure : {"", "  ", "12", "-1.5e", "1e400"}) {
    FailsAfter for_stream(before_failure);
    FailsAfter for_reader(before_failure);
    std::istream by_stream(&for_stream);
    std::istream by_reader(&for_reader);
    double expected = 12345.0;
    double got = expected;
    by_stream >> expected;
    read_double(by_reader, got);
    EXPECT_TRUE(by_reader.bad()) << before_failure;
    EXPECT_EQ(by_reader.rdstate(), by_stream.rdstate()) << before_failure;
    EXPECT_EQ(bits(got), bits(expected)) << before_failure;
  }
}

}  // namespace
