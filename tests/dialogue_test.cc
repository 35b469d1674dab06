#include "dialogue.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "fails_after.h"
#include "fixture.h"

namespace {

const std::string& utf8_transcript() {
  static const std::string transcript = read_fixture("transcript-20-60-0.5.utf8.txt");
  return transcript;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The three prompts, each with its end of line, as the successful run shows them.
std::string prompts(int count) {
  const std::vector<std::string> lines = lines_of(utf8_transcript());
  std::string shown;
  for (int i = 0; i < count; ++i) shown += lines.at(static_cast<std::size_t>(i)) + "\n";
  return shown;
}

// The successful transcript with another result in place of 2.512.
std::string transcript_with_result(const std::string& result) {
  std::string transcript = utf8_transcript();
  const std::string shown = "= 2.512 ";
  transcript.replace(transcript.find(shown), shown.size(), "= " + result + " ");
  return transcript;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run(const std::string& input, Charset charset = Charset::utf8) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_dialogue(in, out, err, charset);
  return {status, out.str(), err.str()};
}

TEST(Transcript, MatchesByteForByteInBothCharsets) {
  const Outcome utf8 = run("20\n60\n0.5\n", Charset::utf8);
  EXPECT_EQ(utf8.status, 0);
  EXPECT_EQ(utf8.out, utf8_transcript());
  EXPECT_EQ(utf8.err, "");

  const Outcome cp1251 = run("20\n60\n0.5\n", Charset::windows1251);
  EXPECT_EQ(cp1251.status, 0);
  EXPECT_EQ(cp1251.out, read_fixture("transcript-20-60-0.5.cp1251.txt"));
  EXPECT_EQ(cp1251.err, "");
}

struct ReadCase {
  const char* what;
  const char* input;
  const char* result;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, ReadsTheAnswersAndShowsTheResult) {
  const Outcome r = run(GetParam().input);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, transcript_with_result(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, Reading,
    testing::Values(ReadCase{"answers on one line", "20 60 0.5\n", "2.512"},
                    ReadCase{"exponents", "2e1\n6E+1\n5e-1\n", "2.512"},
                    ReadCase{"signs and bare points", "+20\n60.\n.5\n", "2.512"},
                    ReadCase{"blank lines and tabs", "\n\n  20\t\n\n\t60\n \n0.5", "2.512"},
                    ReadCase{"windows line ends", "20\r\n60\r\n0.5\r\n", "2.512"},
                    ReadCase{"what follows the third answer is left alone", "20 60 0.5 x\n",
                             "2.512"},
                    ReadCase{"equal diameters", "10 10 0.3\n", "0"},
                    ReadCase{"negative zero is zero", "-0 -0 1\n", "0"},
                    ReadCase{"zero inner diameter", "0 60 0.5\n", "2.826"},
                    ReadCase{"six significant digits", "8 30 0.35\n", "0.937514"},
                    ReadCase{"a million metres or more", "0 1e5 0.001\n", "3.925e+09"},
                    ReadCase{"small results", "1 1.001 1\n", "7.85392e-07"},
                    // Written another way, the formula would show ...443, ...795 and ...187 here.
                    ReadCase{"stepwise mean diameter", "5.2 35.9 1.57\n", "0.315442"},
                    ReadCase{"division by 1000", "5.5 55.3 0.96\n", "1.23794"},
                    ReadCase{"stepwise turns", "54.2 66.7 1.95\n", "0.304188"}),
    [](const testing::TestParamInfo<ReadCase>& param_info) {
      std::string name;
      for (const char* c = param_info.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
      }
      return name;
    });

struct ErrorCase {
  std::string input;
  int prompts_shown;
  const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, EndTheRunWithOneLineAndStatusOne) {
  const ErrorCase& c = GetParam();
  const Outcome r = run(c.input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string("ОШИБКА: ") + c.message + "\n");
  // No further prompt, no result and no advice.
  EXPECT_EQ(r.out, prompts(c.prompts_shown));
}

constexpr const char* kInnerNotANumber =
    "внутренний диаметр диска введён неверно. Введите число, дробную часть отделяйте точкой, "
    "например 0.5";
constexpr const char* kOuterNotANumber =
    "внешний диаметр диска введён неверно. Введите число, дробную часть отделяйте точкой, "
    "например 0.5";
constexpr const char* kWireNotANumber =
    "диаметр провода введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5";

INSTANTIATE_TEST_SUITE_P(
    Dialogue, Errors,
    testing::Values(
        ErrorCase{"2,5\n60\n0.5\n", 1, kInnerNotANumber}, ErrorCase{"12abc\n", 1, kInnerNotANumber},
        ErrorCase{"1.2.3\n", 1, kInnerNotANumber}, ErrorCase{"1e\n", 1, kInnerNotANumber},
        ErrorCase{"1e+ 2\n", 1, kInnerNotANumber}, ErrorCase{"inf\n", 1, kInnerNotANumber},
        ErrorCase{"nan\n", 1, kInnerNotANumber}, ErrorCase{"0x10\n", 1, kInnerNotANumber},
        ErrorCase{"-\n", 1, kInnerNotANumber}, ErrorCase{".", 1, kInnerNotANumber},
        ErrorCase{"20\n6O\n", 2, kOuterNotANumber}, ErrorCase{"20 60 0,5\n", 3, kWireNotANumber},
        ErrorCase{std::string("20 60 0.5\0", 10), 3, kWireNotANumber},
        ErrorCase{"1e400\n", 1, "внутренний диаметр диска слишком велик."},
        ErrorCase{"20 -1e400\n", 2, "внешний диаметр диска слишком велик."},
        ErrorCase{"20 60 1e400\n", 3, "диаметр провода слишком велик."},
        ErrorCase{"1e400x\n", 1, kInnerNotANumber},
        ErrorCase{"", 1, "внутренний диаметр диска не введён."},
        ErrorCase{" \n\t\n", 1, "внутренний диаметр диска не введён."},
        ErrorCase{"20\n", 2, "внешний диаметр диска не введён."},
        ErrorCase{"20 60", 3, "диаметр провода не введён."},
        ErrorCase{"-1 60 0.5\n", 1, "внутренний диаметр диска не может быть отрицательным."},
        ErrorCase{"20 -60 0.5\n", 2, "внешний диаметр диска не может быть отрицательным."},
        ErrorCase{"60 20 0.5\n", 2, "внешний диаметр диска меньше внутреннего."},
        ErrorCase{"20 60 0\n", 3, "диаметр провода должен быть больше нуля."},
        ErrorCase{"20 60 -0.5\n", 3, "диаметр провода должен быть больше нуля."},
        ErrorCase{"20 60 -0\n", 3, "диаметр провода должен быть больше нуля."},
        ErrorCase{"20 60 1e-400\n", 3, "диаметр провода должен быть больше нуля."},
        ErrorCase{"0 1e308 1e-300\n", 3, "результат слишком велик."},
        ErrorCase{"1e308 1e308 1\n", 3, "результат слишком велик."}));

TEST(Errors, GoOutInTheOutputCharset) {
  const Outcome r = run("60 20\n", Charset::windows1251);
  EXPECT_EQ(r.status, 1);
  // "ОШИБКА: внешний диаметр диска меньше внутреннего." in Windows-1251.
  EXPECT_EQ(r.err,
            "\xCE\xD8\xC8\xC1\xCA\xC0: \xE2\xED\xE5\xF8\xED\xE8\xE9 \xE4\xE8\xE0\xEC\xE5\xF2\xF0 "
            "\xE4\xE8\xF1\xEA\xE0 \xEC\xE5\xED\xFC\xF8\xE5 \xE2\xED\xF3\xF2\xF0\xE5\xED\xED\xE5"
            "\xE3\xEE.\n");
}

// Accepts `capacity` bytes, then fails every write, as a full disk does.
class FullAfter : public std::streambuf {
 public:
  explicit FullAfter(std::size_t capacity) : capacity_(capacity) {}
  std::string written;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (written.size() == capacity_) return traits_type::eof();
    written += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t capacity_;
};

TEST(WriteFailure, IsReportedWhereverItHappens) {
  const std::string& whole = utf8_transcript();
  // At the first prompt, before anything is read; in the result line; at the very last byte.
  for (std::size_t capacity : {std::size_t{0}, whole.find("РЕЗУЛЬТАТ") + 3, whole.size() - 1}) {
    SCOPED_TRACE(capacity);
    FullAfter full(capacity);
    std::ostream out(&full);
    std::istringstream in("20 60 0.5\n");
    std::ostringstream err;
    EXPECT_EQ(run_dialogue(in, out, err, Charset::utf8), 1);
    EXPECT_EQ(err.str(), "ОШИБКА: не удалось вывести текст.\n");
    EXPECT_EQ(full.written, whole.substr(0, capacity));
    if (capacity == 0) {
      EXPECT_EQ(in.tellg(), 0) << "read an answer after a failed prompt";
    }
  }
}

TEST(ReadFailure, EndsTheRunWithItsOwnLine) {
  struct Case {
    const char* before_failure;
    int prompts_shown;
  };
  // Before any answer, between answers, inside one, and right after the last digit.
  for (const Case c : {Case{"", 1}, Case{"20\n", 2}, Case{"20 6", 2}, Case{"20 60 0.5", 3}}) {
    SCOPED_TRACE(c.before_failure);
    FailsAfter failing(c.before_failure);
    std::istream in(&failing);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_dialogue(in, out, err, Charset::utf8), 1);
    EXPECT_EQ(err.str(), "ОШИБКА: не удалось прочитать ввод.\n");
    EXPECT_EQ(out.str(), prompts(c.prompts_shown));
  }

  FailsAfter failing("");
  std::istream in(&failing);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(run_dialogue(in, out, err, Charset::windows1251), 1);
  EXPECT_EQ(err.str(),
            "\xCE\xD8\xC8\xC1\xCA\xC0: \xED\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC "
            "\xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC \xE2\xE2\xEE\xE4.\n");
}

// A locale whose decimal point is a comma, as a Russian one has.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(Locale, NumbersUseAPointWhateverTheLocale) {
  const std::locale comma(std::locale::classic(), new CommaDecimal);
  const std::locale previous = std::locale::global(comma);
  std::istringstream in("20 60 0.5\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(out.getloc().name(), comma.name());
  const int status = run_dialogue(in, out, err, Charset::utf8);
  std::locale::global(previous);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(out.str(), utf8_transcript());
}

}  // namespace
