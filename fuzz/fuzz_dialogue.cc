// Arbitrary bytes as the answers: every run must end in the whole success transcript with
// status 0, or in exactly one error line of the program's own with status 1, as the model of
// the rules for answers says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "dialogue.h"
#include "dialogue_model.h"

namespace {

const std::string& success_transcript() {
  static const std::string transcript = [] {
    std::ifstream file(FIXTURES_DIR "/transcript-20-60-0.5.utf8.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }();
  return transcript;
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
  return 0;
}
