#pragma once

#include <iosfwd>

// Reads a double as `in >> value` does in the classic locale, the locale the dialogue reads in:
// it skips the same white space, takes the same characters, stores the same value and sets the
// same state bits, and a read error sets the badbit. The stream's own extraction keeps every
// character of the number before converting it, which costs memory in proportion to the
// number's length and, on Windows, time in proportion to its square; this keeps a bounded
// number of them.
std::istream& read_double(std::istream& in, double& value);
