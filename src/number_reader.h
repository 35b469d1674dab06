#pragma once

#include <iosfwd>

// Reads a double as `in >> value` takes one in the classic locale, the locale the dialogue reads
// in: it skips the same white space, takes the same characters and sets the same state bits, and
// a read error sets the badbit. The value is the double nearest to the number, ties to even, on
// every build whatever its C library; one beyond the range of a double is stored as the largest
// one with the number's sign, with the failbit, as libstdc++'s extraction does. The stream's own
// extraction keeps every character of the number before converting it, which costs memory in
// proportion to the number's length and, on Windows, time in proportion to its square; this
// keeps a bounded number of them.
std::istream& read_double(std::istream& in, double& value);
