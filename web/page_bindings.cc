// What the page's script calls in the calculator's core: the outcome of its three fields. The
// texts cross as UTF-8 in the core's memory; web/core-start.js gives them the page's shape.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "form.h"

namespace {

std::string field_texts[kFieldCount];

// The outcome as the glue reads it from memory: the two diameters, then the five texts one after
// another, each ended by a NUL (the three fields' refusals, the result's refusal, the result),
// their size, and the flags.
struct Outcome {
  double inner_diameter;
  double outer_diameter;
  const char* texts;
  std::uint32_t texts_size;
  // Bit i: field i's refusal is mendable; bit 3: the disk is drawn.
  std::uint32_t flags;
};
static_assert(sizeof(void*) != 4 || sizeof(Outcome) == 32, "the layout the glue reads");

std::string outcome_texts;
Outcome outcome;

}  // namespace

extern "C" {

// Room for the UTF-8 text of field 0, 1 or 2, `size` bytes, which the page writes there.
EMSCRIPTEN_KEEPALIVE char* field_text(std::uint32_t field, std::uint32_t size) {
  std::string& text = field_texts[field % kFieldCount];
  text.assign(size, '\0');
  return text.data();
}

// The outcome of the fields' texts, valid until the next call.
EMSCRIPTEN_KEEPALIVE const Outcome* evaluate() {
  const FormOutcome form = evaluate_form(field_texts[0], field_texts[1], field_texts[2]);
  outcome_texts.clear();
  std::uint32_t flags = form.disk_drawn ? 8 : 0;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    outcome_texts += form.field_errors[i];
    outcome_texts += '\0';
    if (form.field_mendable[i]) flags |= 1U << i;
  }
  for (const std::string* text : {&form.result_error, &form.result}) {
    outcome_texts += *text;
    outcome_texts += '\0';
  }
  outcome = {form.inner_diameter, form.outer_diameter, outcome_texts.data(),
             static_cast<std::uint32_t>(outcome_texts.size()), flags};
  return &outcome;
}
}
