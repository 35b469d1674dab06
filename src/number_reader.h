#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

// Where the reader takes its characters from: the console's input stream or a field's text.
class CharacterSource {
 public:
  // What peek() gives after the last character.
  static constexpr int kEnd = -1;

  // The character at hand, as an unsigned char's value, or kEnd. Asking again gives the same
  // one without reading further.
  virtual int peek() = 0;
  // Moves past the character at hand.
  virtual void advance() = 0;

 protected:
  CharacterSource() = default;
  CharacterSource(const CharacterSource&) = default;
  CharacterSource& operator=(const CharacterSource&) = default;
  ~CharacterSource() = default;
};

// The characters of a text, such as a form's field.
class TextSource final : public CharacterSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  int peek() override {
    return next_ < text_.size() ? static_cast<unsigned char>(text_[next_]) : kEnd;
  }
  void advance() override { ++next_; }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

// The blanks of the classic locale: space, tab, line feed, vertical tab, form feed, carriage
// return.
bool is_blank(int c);

// Moves past the blanks at hand.
void skip_blanks(CharacterSource& source);

enum class NumberKind {
  none,       // the characters taken are no number: "", "-", "1e+", "x"
  finite,     // a number within the range of a double
  too_large,  // a number beyond the largest double
};

struct Number {
  NumberKind kind;
  // The double nearest to the number, ties to even, on every build whatever its C library;
  // the largest double with the number's sign when it is too large; 0 for none.
  double value;
};

// Takes one number from `source` as the stream's extraction of a double takes it in the
// classic locale, blanks before it not skipped: an optional sign, digits with at most one
// point, then, once there is a digit, an exponent mark with an optional sign and digits. It
// stops at the first character that cannot continue the number and leaves it at hand. However
// long the number, it keeps a bounded count of its digits.
Number read_number(CharacterSource& source);

// Reads a double as `in >> value` takes one in the classic locale, the locale the dialogue reads
// in: it skips the same white space, takes the same characters and sets the same state bits, and
// a read error sets the badbit. The value is read_number's; one beyond the range of a double is
// stored as the largest one with the number's sign, with the failbit, as libstdc++'s extraction
// does. The stream's own extraction keeps every character of the number before converting it,
// which costs memory in proportion to the number's length and, on Windows, time in proportion
// to its square. (Defined with the console's stream reading, in stream_source.cc.)
std::istream& read_double(std::istream& in, double& value);
