#pragma once

#include <string>

// A finite double with six significant digits, as C's "%.6g" and a stream's default settings
// write it: fixed notation unless the decimal exponent of the rounded value is below -4 or 6
// or more, trailing zeros and a trailing point dropped. The digits are those of the double's
// exact value rounded to nearest, ties to even, on every build whatever its C library.

// "2.512", "3.925e+08", "1e-05": the console's notation, that of "%.6g".
std::string general_notation(double value);

// The same digits the Russian way: "2,512", "3,925·10⁸", "1·10⁻⁵" (a decimal comma, and the
// power of ten with superscript digits), in UTF-8.
std::string russian_notation(double value);
