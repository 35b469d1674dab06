#pragma once

#include <iosfwd>

#include "charset.h"

// One calculation, start to end: asks for the disk's inner and outer diameters and the wire's
// diameter on `out`, reads the answers from `in`, and writes the wire length and the advice on
// `out` in `charset`. The first answer that cannot be used, a read from `in` that fails (its
// stream buffer throws), or a write to `out` that fails ends the dialogue with one error line
// on `err`. Returns the exit status: 0 when the result was written, 1 otherwise. The closing
// wait is the caller's.
int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, Charset charset);
