#pragma once

// Answers and what the program must show for them, the same on every machine it is built for:
// each build's tests run these tables against its own program, the dialogue's unit tests
// against the dialogue and the page's tests against the page.

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

// Answers that the program takes, and the digits of the result it shows.
struct ResultCase {
  std::string_view input;
  std::string_view digits;
};

// Answers that end the run with one error line and status 1, after the prompts that came
// before the answer that is refused.
struct RefusedCase {
  std::string_view input;
  std::string_view error;  // the error line's words after "ОШИБКА: "
  int prompts_shown;
};

inline void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.input);
}
inline void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.input);
}

// The results at rounding boundaries and in exponent form, as the x86-64 program shows them.
inline const ResultCase kResultCases[] = {
    {"20 60 0.5\n", "2.512"},
    {"2e1 60. .5\n", "2.512"},
    {"10 10 0.3\n", "0"},
    {"8 30 0.35\n", "0.937514"},
    {"5.2 35.9 1.57\n", "0.315442"},
    {"5.5 55.3 0.96\n", "1.23794"},
    {"54.2 66.7 1.95\n", "0.304188"},
    {"0 1e5 0.001\n", "3.925e+09"},
    {"1 1.001 1\n", "7.85392e-07"},
    // Another sixth digit where arithmetic is carried wider than a double (the x87 unit at the
    // 64-bit precision that mingw's start-up code leaves).
    {"3 74 0.07\n", "30.6542"},
    {"7 196 0.87\n", "17.3093"},
    {"33 86 1.7\n", "1.45617"},
    // Just below the points halfway to a power of two, where a conversion that does not round
    // correctly once read them as 4.8e-36 mm, 2.8e15 metres and a negative diameter.
    {"0 0.49999999999999997224442438437108 1\n", "9.8125e-05"},
    {"20 60 1.9999999999999998889776975374843\n", "0.628"},
    {"1.4240472694446088061272456044932e-306 1 1\n", "0.0003925"},
    // Below the smallest normal double.
    {"0 1e-153 1\n", "3.925e-310"},
    {"0 1e-160 1\n", "4.94066e-324"},
};

inline const RefusedCase kRefusedCases[] = {
    {"2,5\n60\n0.5\n",
     "внутренний диаметр диска введён неверно. Введите число, дробную часть отделяйте точкой, "
     "например 0.5",
     1},
    {"1e400\n", "внутренний диаметр диска слишком велик.", 1},
    {"20\n", "внешний диаметр диска не введён.", 2},
    {"20 -60\n", "внешний диаметр диска не может быть отрицательным.", 2},
    {"60 20\n", "внешний диаметр диска меньше внутреннего.", 2},
    {"20 60 0\n", "диаметр провода должен быть больше нуля.", 3},
    {"20 60 1e400\n", "диаметр провода слишком велик.", 3},
    {"20 60 1e-400\n", "диаметр провода должен быть больше нуля.", 3},
    {"0 1e308 1e-300\n", "результат слишком велик.", 3},
    {"1e308 1e308 1\n", "результат слишком велик.", 3},
    // One step overflows a double, and the next would bring it back into range if a wider
    // exponent kept it: the turns' product before the division by 1000, and the wires across
    // the width before the halving.
    {"0 1e155 1\n", "результат слишком велик.", 3},
    {"0 4 1e-308\n", "результат слишком велик.", 3},
};
