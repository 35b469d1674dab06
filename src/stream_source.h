#pragma once

#include <streambuf>

#include "number_reader.h"

// The characters of a stream buffer, for the console. A failed read of the buffer throws out
// of peek() or advance(), for the stream to turn into its badbit. The end, once seen, is kept:
// on a terminal another read after it would wait for more typing.
class StreamSource final : public CharacterSource {
 public:
  explicit StreamSource(std::streambuf& buffer) : buffer_(buffer) {}

  int peek() override {
    if (!fetched_) {
      c_ = as_character(buffer_.sgetc());
      fetched_ = true;
    }
    return c_;
  }
  void advance() override {
    c_ = as_character(buffer_.snextc());
    fetched_ = true;
  }
  bool reached_end() const { return fetched_ && c_ == kEnd; }

 private:
  static int as_character(std::streambuf::int_type c) {
    using Traits = std::streambuf::traits_type;
    if (Traits::eq_int_type(c, Traits::eof())) return kEnd;
    return static_cast<unsigned char>(Traits::to_char_type(c));
  }

  std::streambuf& buffer_;
  int c_ = kEnd;
  bool fetched_ = false;
};
