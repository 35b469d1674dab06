#pragma once

#include <optional>

// What the rules for the answers, their words and every way of asking share: the questions and
// the reasons an answer, or the three together, cannot be used.

// The questions, in the order the dialogue asks them. The words' table in texts.h is indexed by
// them: wire_diameter stays last.
enum class Question { inner_diameter, outer_diameter, wire_diameter };

// Why an answer, or the three together, cannot be used. The words' table in texts.h is indexed
// by them: write_failed stays last.
enum class Reason {
  missing,
  not_a_number,
  too_large,
  negative,
  not_positive,
  outer_smaller,
  result_too_large,
  read_failed,
  write_failed,
};

struct Refusal {
  Reason reason;
  // The answer the refusal concerns; none for the result and for a failed read
  // or write.
  std::optional<Question> question;
};
