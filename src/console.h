#pragma once

#include <iosfwd>

#include "charset.h"
#include "texts.h"

// What the program needs of the system it runs on: the streams it talks through, the charset
// they take, the closing wait, and how the system's programs are called. There is one source
// file for each platform.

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

// The command's name, its synopsis and options, where its manual is, and the system's other way
// of asking for the usage, as the options show them.
const CommandLineWords& command_line_words();
