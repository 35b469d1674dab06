#pragma once

#include <string>
#include <string_view>

// What a run of the dialogue must write and return for an input, worked out from the rules
// for answers alone (a whole token of the number's grammar, rounded exactly to a double in
// range, then the checks), not from the stream machinery the dialogue uses.
// `success_transcript` is the UTF-8 output of the run with 20, 60 and 0.5; its result is
// replaced by the one the answers give.
struct ExpectedRun {
  int status;
  std::string out;
  std::string err;
};

ExpectedRun expected_run(std::string_view input, const std::string& success_transcript);
