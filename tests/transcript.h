#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The transcript of the run with 20, 60 and 0.5, in either charset and with either line end,
// with the result `digits` in place of 2.512.
inline std::string transcript_with_result(std::string transcript, std::string_view digits) {
  const std::string_view shown = "= 2.512 ";
  const std::size_t at = transcript.find(shown);
  if (at == std::string::npos) return "no result in the transcript " + transcript;
  return transcript.replace(at, shown.size(), std::string("= ").append(digits).append(" "));
}
