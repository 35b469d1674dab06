// What the page's script calls in the calculator's core: the outcome of its three fields. The
// texts cross as UTF-8 in the core's memory; web/core-start.js gives them the page's shape.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "form.h"

namespace {

std::string field_texts[kFieldCount];
// Where each field's text begins, for the page to write it there.
char* field_starts[kFieldCount];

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

// Both functions make few calls into the C++ library: WebKit compiles a function of the core to
// machine code once it has been entered about ten times, and every such compilation during the
// page's first answers put the first result later.

// Room for the UTF-8 texts of the three fields, of these sizes, which the page writes there:
// where each begins. One call takes all three.
EMSCRIPTEN_KEEPALIVE char* const* field_room(std::uint32_t inner_size, std::uint32_t outer_size,
                                             std::uint32_t wire_size) {
  const std::uint32_t sizes[] = {inner_size, outer_size, wire_size};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    // Typing changes one field at a time: the others keep their room.
    if (field_texts[i].size() != sizes[i]) field_texts[i].assign(sizes[i], '\0');
    field_starts[i] = field_texts[i].data();
  }
  return field_starts;
}

// The outcome of the fields' texts, valid until the next call. Its texts are copied in at once
// rather than appended one by one.
EMSCRIPTEN_KEEPALIVE const Outcome* evaluate() {
  const FormOutcome form = evaluate_form(field_texts[0], field_texts[1], field_texts[2]);
  std::uint32_t flags = form.disk_drawn ? 8 : 0;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (form.field_mendable[i]) flags |= 1U << i;
  }
  const std::string* const shown[] = {&form.field_errors[0], &form.field_errors[1],
                                      &form.field_errors[2], &form.result_error, &form.result};
  std::size_t size = 0;
  for (const std::string* text : shown) size += text->size() + 1;
  // Filled with NULs, which end the texts copied in.
  outcome_texts.assign(size, '\0');
  char* at = outcome_texts.data();
  for (const std::string* text : shown) {
    std::memcpy(at, text->data(), text->size());
    at += text->size() + 1;
  }
  outcome = {form.inner_diameter, form.outer_diameter, outcome_texts.data(),
             static_cast<std::uint32_t>(outcome_texts.size()), flags};
  return &outcome;
}
}
