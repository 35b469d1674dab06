// The console's reading of numbers: the reader on the stream's buffer, with the stream's state.
#include "stream_source.h"

#include <istream>

std::istream& read_double(std::istream& in, double& value) {
  const std::istream::sentry sentry(in);
  if (!sentry) return in;
  std::ios_base::iostate state = std::ios_base::goodbit;
  try {
    StreamSource source(*in.rdbuf());
    const Number number = read_number(source);
    value = number.value;
    if (number.kind != NumberKind::finite) state |= std::ios_base::failbit;
    if (source.reached_end()) state |= std::ios_base::eofbit;
  } catch (...) {
    // A failed read, as the stream buffer reports it; the stream's extraction does the same.
    in.setstate(std::ios_base::badbit);
    return in;
  }
  in.setstate(state);
  return in;
}
