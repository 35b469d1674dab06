/*
 * Runs the whole dialogue on in-memory streams and compares its exit status, output and error text
 * with what is expected. A recorded transcript of the answers 20, 60 and 0.5 is the common
 * yardstick: whole for a successful run, with other digits for other answers, its first lines for
 * a refused one, and cut at a byte for a failed write. Special stream buffers make reads and
 * writes fail at a chosen point, and the last test changes the global locale around a run.
 */
#include "dialogue.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "answer_cases.h"
#include "fails_after.h"
#include "fixture.h"
#include "transcript.h"

namespace {

const std::string& utf8_transcript() {
  // Read at the first call and kept until the program ends, so the reference returned stays valid
  // for every test.
  static const std::string transcript = read_fixture("transcript-20-60-0.5.utf8.txt");
  return transcript;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // getline() drops the line end, which prompts() puts back; a last line without one is still
  // returned.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The three prompts, each with its end of line, as the successful run shows them.
std::string prompts(int count) {
  const std::vector<std::string> lines = lines_of(utf8_transcript());
  std::string shown;
  // at() throws if the transcript has fewer lines than asked for, which fails the test instead of
  // reading past the vector.
  for (int i = 0; i < count; ++i) shown += lines.at(static_cast<std::size_t>(i)) + "\n";
  return shown;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Each call has streams of its own, so no state or text carries over from one run to the next.
Outcome run(const std::string& input, Charset charset = Charset::utf8) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_dialogue(in, out, err, charset);
  return {status, out.str(), err.str()};
}

// The two runs differ in charset alone, so a mismatch in just one of them points to the encoding
// or its fixture, not to the dialogue.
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

class Reading : public testing::TestWithParam<ResultCase> {};

TEST_P(Reading, ReadsTheAnswersAndShowsTheResult) {
  const Outcome r = run(std::string(GetParam().input));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // The whole output is compared, so the prompts and the advice are checked with each case as well
  // as the digits.
  EXPECT_EQ(r.out, transcript_with_result(utf8_transcript(), GetParam().digits));
}

// Every build's answers, and the ways of writing them down that the dialogue reads.
INSTANTIATE_TEST_SUITE_P(EveryBuild, Reading, testing::ValuesIn(kResultCases));
// The last case by the formula: ds = (60 - 30) * 3.14 = 94.2, kv1 = 30 / 0.5 / 2 = 30, and 94.2 *
// 30 / 1000 = 2.826. With "-0 -0 1" the formula would carry the minus through to a result of -0,
// so the expected "0" also checks that the sign is gone by the time it is printed. The third case
// has no line end after 0.5: the end of the input completes a number too.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, Reading,
    testing::Values(ResultCase{"2e1\n6E+1\n5e-1\n", "2.512"},           // exponents
                    ResultCase{"+20\n60.\n.5\n", "2.512"},              // signs and bare points
                    ResultCase{"\n\n  20\t\n\n\t60\n \n0.5", "2.512"},  // blank lines and tabs
                    ResultCase{"20\r\n60\r\n0.5\r\n", "2.512"},         // Windows line ends
                    // What follows the third answer is left alone.
                    ResultCase{"20 60 0.5 x\n", "2.512"},
                    ResultCase{"-0 -0 1\n", "0"},  // negative zero is zero
                    ResultCase{"0 60 0.5\n", "2.826"}));

class Errors : public testing::TestWithParam<RefusedCase> {};

TEST_P(Errors, EndTheRunWithOneLineAndStatusOne) {
  const RefusedCase& c = GetParam();
  const Outcome r = run(std::string(c.input));
  EXPECT_EQ(r.status, 1);
  // The error stream has to hold this one line and nothing else, so a second message would fail
  // the case.
  EXPECT_EQ(r.err, std::string("ОШИБКА: ").append(c.error) + "\n");
  // No further prompt, no result and no advice.
  EXPECT_EQ(r.out, prompts(c.prompts_shown));
}

// The full sentences are spelled out here, not taken from the program's tables, so a change of
// wording there shows up as a failure.
constexpr std::string_view kInnerNotANumber =
    "внутренний диаметр диска введён неверно. Введите число, дробную часть отделяйте точкой, "
    "например 0.5";
constexpr std::string_view kOuterNotANumber =
    "внешний диаметр диска введён неверно. Введите число, дробную часть отделяйте точкой, "
    "например 0.5";
constexpr std::string_view kWireNotANumber =
    "диаметр провода введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5";

// Every build's refusals, and what the dialogue refuses besides: what is not a number of the
// grammar, the answers missing or cut short, and each check at its own answer.
INSTANTIATE_TEST_SUITE_P(EveryBuild, Errors, testing::ValuesIn(kRefusedCases));
// Some cases fix which check comes first. "1e400x" is not a number, although its digits alone
// would be too large; "-1e400" is too large before it is negative; and a wire of -0.5 is reported
// as not above zero, not as negative. The explicit length 10 keeps the zero byte in the input: a
// plain literal would end before it and leave the valid answer 0.5.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, Errors,
    testing::Values(
        RefusedCase{"12abc\n", kInnerNotANumber, 1}, RefusedCase{"1.2.3\n", kInnerNotANumber, 1},
        RefusedCase{"1e\n", kInnerNotANumber, 1}, RefusedCase{"1e+ 2\n", kInnerNotANumber, 1},
        RefusedCase{"inf\n", kInnerNotANumber, 1}, RefusedCase{"nan\n", kInnerNotANumber, 1},
        RefusedCase{"0x10\n", kInnerNotANumber, 1}, RefusedCase{"-\n", kInnerNotANumber, 1},
        RefusedCase{".", kInnerNotANumber, 1}, RefusedCase{"20\n6O\n", kOuterNotANumber, 2},
        RefusedCase{"20 60 0,5\n", kWireNotANumber, 3},
        RefusedCase{std::string_view("20 60 0.5\0", 10), kWireNotANumber, 3},
        RefusedCase{"20 -1e400\n", "внешний диаметр диска слишком велик.", 2},
        RefusedCase{"1e400x\n", kInnerNotANumber, 1},
        RefusedCase{"", "внутренний диаметр диска не введён.", 1},
        RefusedCase{" \n\t\n", "внутренний диаметр диска не введён.", 1},
        RefusedCase{"20 60", "диаметр провода не введён.", 3},
        RefusedCase{"-1 60 0.5\n", "внутренний диаметр диска не может быть отрицательным.", 1},
        RefusedCase{"20 -60 0.5\n", "внешний диаметр диска не может быть отрицательным.", 2},
        RefusedCase{"60 20 0.5\n", "внешний диаметр диска меньше внутреннего.", 2},
        RefusedCase{"20 60 -0.5\n", "диаметр провода должен быть больше нуля.", 3},
        RefusedCase{"20 60 -0\n", "диаметр провода должен быть больше нуля.", 3}));

// A plain test can share the name Errors with the parameterised ones because those are registered
// with a prefix, as EveryBuild/Errors and Dialogue/Errors.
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
  // Public, so that a test can see exactly which bytes got through before the failure.
  std::string written;

 protected:
  // No buffer area is ever set up, so each character written arrives here one at a time and the
  // limit holds to the byte.
  int_type overflow(int_type c) override {
    // An end-of-file argument carries no character to store; any value other than end-of-file
    // reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    // Returning end-of-file is how a stream buffer reports failure; the output stream then sets
    // its badbit.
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
    // Names the capacity in any failure message from this round. The middle one counts bytes, not
    // letters: Cyrillic letters take two bytes in UTF-8, so "РЕЗУЛЬТАТ" plus 3 cuts the second
    // letter in half.
    SCOPED_TRACE(capacity);
    FullAfter full(capacity);
    std::ostream out(&full);
    std::istringstream in("20 60 0.5\n");
    std::ostringstream err;
    EXPECT_EQ(run_dialogue(in, out, err, Charset::utf8), 1);
    EXPECT_EQ(err.str(), "ОШИБКА: не удалось вывести текст.\n");
    // The output has to be the exact beginning of the transcript, with nothing skipped before the
    // failure.
    EXPECT_EQ(full.written, whole.substr(0, capacity));
    if (capacity == 0) {
      // A position still at 0 shows that the dialogue stopped at the failed prompt and took
      // nothing from the input.
      EXPECT_EQ(in.tellg(), 0) << "read an answer after a failed prompt";
    }
  }
}

TEST(ReadFailure, EndsTheRunWithItsOwnLine) {
  // The prompt count tells which answer was being read at the failure: "20 6" breaks off inside
  // the second, so two prompts are out and the 6 must not be taken as an answer.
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
    // With "20 60 0.5" all the digits have arrived, but the reader has to look at the next
    // character to know that the number is over. That look fails, so the run ends in an error and
    // not in a result.
    EXPECT_EQ(run_dialogue(in, out, err, Charset::utf8), 1);
    EXPECT_EQ(err.str(), "ОШИБКА: не удалось прочитать ввод.\n");
    EXPECT_EQ(out.str(), prompts(c.prompts_shown));
  }

  // The same failure once more, now to check that its error line is converted to the output
  // charset.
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
  // The other number settings keep the classic defaults, so a comma in the output can come from
  // this alone.
  char do_decimal_point() const override { return ','; }
};

TEST(Locale, NumbersUseAPointWhateverTheLocale) {
  // The locale takes ownership of the facet and deletes it with its last copy, so there is no
  // delete here.
  const std::locale comma(std::locale::classic(), new CommaDecimal);
  // A stream copies the global locale when it is constructed, so this has to come before the three
  // streams below.
  const std::locale previous = std::locale::global(comma);
  std::istringstream in("20 60 0.5\n");
  std::ostringstream out;
  std::ostringstream err;
  // Makes sure that the output stream really has the comma locale; otherwise the test would pass
  // without trying anything.
  ASSERT_EQ(out.getloc().name(), comma.name());
  const int status = run_dialogue(in, out, err, Charset::utf8);
  // The global locale belongs to the whole process, so it is put back before the results are
  // checked and other tests run.
  std::locale::global(previous);
  EXPECT_EQ(status, 0) << err.str();
  // The answer 0.5 has to be read with its point and 2.512 printed with one, or the text would
  // differ from the transcript.
  EXPECT_EQ(out.str(), utf8_transcript());
}

}  // namespace
