// The page's form: its fields' texts as the page reads them, pasted text among them, each
// refusal's words and whether more typing could still mend it, and the result's notation.
#include "form.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct Fields {
  const char* inner;
  const char* outer;
  const char* wire;
};

std::string shown(const Fields& fields) {
  return std::string("[") + fields.inner + "|" + fields.outer + "|" + fields.wire + "]";
}

FormOutcome evaluate(const Fields& fields) {
  return evaluate_form(fields.inner, fields.outer, fields.wire);
}

const std::string kInnerNotANumber =
    "ОШИБКА: внутренний диаметр диска введён неверно. Введите число, дробную часть отделяйте "
    "точкой или запятой, например 0,5";

TEST(Form, GivesTheResultInRussianNotation) {
  const struct {
    Fields fields;
    const char* result;
  } cases[] = {
      {{"20", "60", "0.5"}, "Длина провода: 2,512\u00a0м"},
      {{"20", "60", "0,5"}, "Длина провода: 2,512\u00a0м"},
      {{"0", "100000", "0.01"}, "Длина провода: 3,925·10⁸\u00a0м"},
      {{"0", "100000", "0,001"}, "Длина провода: 3,925·10⁹\u00a0м"},
      {{"20", "20", "0.5"}, "Длина провода: 0\u00a0м"},
      {{"1", "1.0001", "1e6"}, "Длина провода: 7,85039·10⁻¹⁴\u00a0м"},
  };
  for (const auto& c : cases) {
    const FormOutcome outcome = evaluate(c.fields);
    EXPECT_EQ(outcome.result, c.result) << shown(c.fields);
    EXPECT_EQ(outcome.field_errors, (std::array<std::string, kFieldCount>{})) << shown(c.fields);
    EXPECT_EQ(outcome.result_error, "") << shown(c.fields);
  }
}

TEST(Form, ReadsPastedTextAsTheSameTyped) {
  const struct {
    Fields pasted;
    Fields typed;
  } cases[] = {
      // No-break spaces, plain and narrow, around a number and between two.
      {{"\u00a020\u00a0", "\u202f60\u202f", "\u00a0\u202f0,5"}, {" 20 ", " 60 ", "  0.5"}},
      {{"20", "60\u00a070", "0.5"}, {"20", "60 70", "0.5"}},
      {{"20\u202f5", "60", "0.5"}, {"20 5", "60", "0.5"}},
      // The minus sign, before a number and its exponent.
      {{"\u22121", "60", "0.5"}, {"-1", "60", "0.5"}},
      {{"\u22120", "60", "\u22120,5"}, {"-0", "60", "-0.5"}},
      {{"20", "60", "5e\u22121"}, {"20", "60", "5e-1"}},
      {{"\u2212", "60", "0.5"}, {"-", "60", "0.5"}},
      // Only whole characters are replaced: a lone byte of one is no blank.
      {{"20\xc2", "60", "0.5"}, {"20\xc2", "60", "0.5"}},
  };
  for (const auto& c : cases) {
    const FormOutcome pasted = evaluate(c.pasted);
    const FormOutcome typed = evaluate(c.typed);
    EXPECT_EQ(pasted.field_errors, typed.field_errors) << shown(c.pasted);
    EXPECT_EQ(pasted.field_mendable, typed.field_mendable) << shown(c.pasted);
    EXPECT_EQ(pasted.result, typed.result) << shown(c.pasted);
  }
  EXPECT_EQ(evaluate({"\u00a020", "60\u202f", "5e\u22121"}).result, "Длина провода: 2,512\u00a0м");
  EXPECT_EQ(evaluate({"20\xc2", "60", "0.5"}).field_errors[0], kInnerNotANumber);
  // Other characters of the same lead bytes are no blank and no minus.
  EXPECT_EQ(evaluate({"20\u00a1", "60", "0.5"}).field_errors[0], kInnerNotANumber);
  EXPECT_EQ(evaluate({"\u20131", "60", "0.5"}).field_errors[0], kInnerNotANumber);
}

TEST(Form, TakesOneCommaForThePoint) {
  EXPECT_EQ(evaluate({"20,5", "60,25", "0,5"}).result, evaluate({"20.5", "60.25", "0.5"}).result);
  for (const char* inner : {"1,2,3", "2,5.1", ",,", "2,5,"}) {
    EXPECT_EQ(evaluate({inner, "60", "0.5"}).field_errors[0], kInnerNotANumber) << inner;
  }
}

TEST(Form, ShowsEachRefusalInItsPlace) {
  const FormOutcome outcome = evaluate({"-1", "abc", "0"});
  EXPECT_EQ(outcome.field_errors[0],
            "ОШИБКА: внутренний диаметр диска не может быть отрицательным.");
  EXPECT_EQ(outcome.field_errors[1],
            "ОШИБКА: внешний диаметр диска введён неверно. Введите число, дробную часть "
            "отделяйте точкой или запятой, например 0,5");
  EXPECT_EQ(outcome.field_errors[2], "ОШИБКА: диаметр провода должен быть больше нуля.");
  EXPECT_EQ(outcome.result, "");
  EXPECT_EQ(evaluate({"20", "6", ""}).field_errors[1],
            "ОШИБКА: внешний диаметр диска меньше внутреннего.");
  EXPECT_EQ(evaluate({"0", "1e300", "1e-300"}).result_error, "ОШИБКА: результат слишком велик.");
  // Fields not yet filled in are no refusal.
  const FormOutcome empty = evaluate({"", " ", "\u00a0"});
  EXPECT_EQ(empty.field_errors, (std::array<std::string, kFieldCount>{}));
  EXPECT_EQ(empty.result, "");
}

TEST(Form, TellsTheRefusalsThatMoreTypingCouldMend) {
  const struct {
    Fields fields;
    std::array<bool, kFieldCount> mendable;
  } cases[] = {
      // Numbers not yet complete, the comma's and the pasted minus's included.
      {{"1e", "1e+", "1E-"}, {true, true, true}},
      {{"-", "+", "."}, {true, true, true}},
      {{",", " -", "\u2212"}, {true, true, true}},
      {{"-.", "+.e", "20e"}, {true, false, true}},
      // An outer diameter below the inner one and a wire of zero, while the number can grow.
      {{"20", "6", "0"}, {false, true, true}},
      {{"20", "6.5", "0,"}, {false, true, true}},
      {{"200", "0", "0.000"}, {false, true, true}},
      {{"20", "6 ", "0 "}, {false, false, false}},
      {{"20", "6e0", "0e5"}, {false, false, false}},
      {{"20", "-0", "-0"}, {false, false, false}},
      // What no typing at the end can mend.
      {{"abc", "6 0", "0.5x"}, {false, false, false}},
      {{"-5", "1e400", "-0.5"}, {false, false, false}},
      {{"1.2.", "1ee", "1e5e"}, {false, false, false}},
      {{"0", "1e300", "1e-300"}, {false, false, false}},
      // No refusal, nothing to mend.
      {{"20", "60", "0.5"}, {false, false, false}},
      {{"", "", ""}, {false, false, false}},
  };
  for (const auto& c : cases) {
    const FormOutcome outcome = evaluate(c.fields);
    EXPECT_EQ(outcome.field_mendable, c.mendable) << shown(c.fields);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      if (c.mendable[i]) {
        EXPECT_NE(outcome.field_errors[i], "") << shown(c.fields) << i;
      }
    }
  }
}

TEST(Form, GivesTheDrawingTheAcceptedDiameters) {
  const FormOutcome drawn = evaluate({"20", "60,5", ""});
  EXPECT_TRUE(drawn.disk_drawn);
  EXPECT_EQ(drawn.inner_diameter, 20);
  EXPECT_EQ(drawn.outer_diameter, 60.5);
  for (const Fields& fields : {Fields{"x", "60", ""}, Fields{"60", "20", ""}, Fields{"0", "0", "1"},
                               Fields{"20", "", ""}}) {
    EXPECT_FALSE(evaluate(fields).disk_drawn) << shown(fields);
  }
}

}  // namespace
