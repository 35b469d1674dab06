#include "dialogue.h"

#include <istream>
#include <locale>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "answers.h"
#include "stream_source.h"
#include "texts.h"

namespace {

// Reads the answer from the stream's buffer. Once the stream has failed or ended, as after
// "20" and the end of input, nothing more is read: the answer is missing, or a failed read when
// the stream has its badbit. A failed read of the buffer sets the badbit.
std::variant<double, Refusal> read_answer(std::istream& in, Question question) {
  // Flushes the stream tied to `in`, as any extraction does.
  const std::istream::sentry sentry(in, /*noskipws=*/true);
  if (in.bad()) return Refusal{Reason::read_failed, std::nullopt};
  if (!sentry) return Refusal{Reason::missing, question};
  try {
    StreamSource source(*in.rdbuf());
    const std::variant<double, Refusal> answer = read_answer(source, question);
    if (source.reached_end()) in.setstate(std::ios_base::eofbit);
    return answer;
  } catch (...) {
    in.setstate(std::ios_base::badbit);
    return Refusal{Reason::read_failed, std::nullopt};
  }
}

class Dialogue {
 public:
  Dialogue(std::istream& in, std::ostream& out, std::ostream& err, Charset charset)
      : in_(in), out_(out), err_(err), charset_(charset) {}

  int run() {
    const std::optional<double> dv = ask(Question::inner_diameter);
    if (!dv) return 1;
    const std::optional<double> dn = ask(Question::outer_diameter);
    if (!dn) return 1;
    if (const std::optional<Refusal> refusal = compare_diameters(*dv, *dn)) return fail(*refusal);
    const std::optional<double> sp = ask(Question::wire_diameter);
    if (!sp) return 1;

    const std::variant<double, Refusal> res = checked_wire_length(*dv, *dn, *sp);
    if (const Refusal* refusal = std::get_if<Refusal>(&res)) return fail(*refusal);

    write_line({});
    write_line(result_line(std::get<double>(res)));
    write_line({});
    for (std::string_view text : kAdviceLines) write_line(text);
    write_line({});
    // The stream's error state is sticky, so one look covers every line above.
    return out_.fail() ? fail_to_write() : 0;
  }

 private:
  bool write_line(std::string_view text) {
    out_ << encode(text, charset_) << std::endl;
    return !out_.fail();
  }

  // Writes the prompt and reads its answer. On failure the error line is already written.
  std::optional<double> ask(Question question) {
    if (!write_line(prompt(question))) {
      fail_to_write();
      return std::nullopt;
    }
    const std::variant<double, Refusal> answer = read_answer(in_, question);
    if (const Refusal* refusal = std::get_if<Refusal>(&answer)) {
      fail(*refusal);
      return std::nullopt;
    }
    return std::get<double>(answer);
  }

  // Writes the error line; returns the exit status of a run that ends with it.
  int fail(const Refusal& refusal) {
    err_ << encode(error_line(refusal), charset_) << std::endl;
    return 1;
  }
  int fail_to_write() { return fail(Refusal{Reason::write_failed, std::nullopt}); }

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  Charset charset_;
};

// Numbers are read and written with a point whatever locale the process or the user has set.
void use_classic_locale(std::ios& stream) {
  // imbue() rebuilds the stream's facet caches even when the locale stays the same.
  if (stream.getloc() != std::locale::classic()) stream.imbue(std::locale::classic());
}

}  // namespace

int run_dialogue(std::istream& in, std::ostream& out, std::ostream& err, Charset charset) {
  use_classic_locale(in);
  use_classic_locale(out);
  use_classic_locale(err);
  return Dialogue(in, out, err, charset).run();
}
