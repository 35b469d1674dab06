#pragma once

#include <iosfwd>

#include "charset.h"

// What the program needs of the console it runs in: the streams it talks through, the charset
// they take, and the closing wait. There is one source file for each platform.

struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  Charset charset;
};

// The standard streams, set up for the program's texts; on Windows also the C runtime's locale.
Console open_console();

// Keeps the results on the screen until the user has read them: when standard input is a
// terminal, waits for one key press without showing anything; otherwise returns at once.
void wait_for_key();
