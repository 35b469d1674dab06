// Arbitrary bytes as the answers: every run must end in the whole success transcript with
// status 0, or in exactly one error line of the program's own with status 1, as the model of
// the rules for answers says; and the dialogue's number reader must take the characters the
// stream's own extraction takes, with its state, and store the double each number rounds to.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "dialogue.h"
#include "dialogue_model.h"
#include "exact_decimal.h"
#include "number_reader.h"

namespace {

const std::string& success_transcript() {
  static const std::string transcript = [] {
    std::ifstream file(FIXTURES_DIR "/transcript-20-60-0.5.utf8.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }();
  return transcript;
}

// Tells apart what == does not: 0 from -0, and one not-a-number from another.
std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

[[noreturn]] void broken(const char* what, const std::string& input) {
  std::fprintf(stderr, "invariant broken: %s for input of %zu bytes\n", what, input.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = run_dialogue(in, out, err, Charset::utf8);

  const ExpectedRun expected = expected_run(input, success_transcript());
  if (status != expected.status) broken("exit status", input);
  if (out.str() != expected.out) broken("standard output", input);
  if (err.str() != expected.err) broken("error line", input);

  // The dialogue's number reader against the stream's own extraction, number by number, and
  // past what neither takes; the value against exact rounding.
  std::istringstream by_stream(input);
  std::istringstream by_reader(input);
  while (by_stream.good() && by_reader.good()) {
    double expected_value = 1;
    double value = 1;
    // Where the stream's buffer stands, which tellg() does not say once the failbit is set.
    const auto position = [&by_stream] {
      return static_cast<std::size_t>(
          by_stream.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
    };
    const std::size_t start = position();
    by_stream >> expected_value;
    read_double(by_reader, value);
    expected_value =
        exact_reading(expected_value, by_stream.rdstate(), input.substr(start, position() - start));
    if (bits_of(value) != bits_of(expected_value)) broken("number read", input);
    if (by_reader.rdstate() != by_stream.rdstate()) broken("state after a number", input);
    if (by_reader.tellg() != by_stream.tellg()) broken("characters taken", input);
    by_stream.clear(by_stream.rdstate() & ~std::ios_base::failbit);
    by_reader.clear(by_reader.rdstate() & ~std::ios_base::failbit);
    if (by_stream.get() != by_reader.get()) broken("character after a number", input);
  }
  return 0;
}
