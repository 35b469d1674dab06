#pragma once

#include <iosfwd>

#include "charset.h"
#include "texts.h"

// The two options that users of any command-line tool expect. Only the first argument is looked
// at: any other one, or any after an option, is ignored, as the dialogue ignores them all.
// `system` is the running system's way of calling its programs (console.h).
enum class Option { none, help, version };

Option option_in(int argc, const char* const* argv, const CommandLineWords& system);

// Writes what the option asks for to `out` in `charset`: the usage in Russian, or the version
// with the copyright and licence lines. A write that fails ends with one error line on `err`.
// Returns the exit status: 0 when the text was written, 1 otherwise.
int show_option(Option option, const CommandLineWords& system, std::ostream& out, std::ostream& err,
                Charset charset);
