#pragma once

#include <ios>
#include <streambuf>
#include <string>
#include <utility>

// Hands out `text`, then fails the next read, as a directory or a hung-up terminal does: the
// istream reading from it sets badbit.
class FailsAfter : public std::streambuf {
 public:
  explicit FailsAfter(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read failed"); }

 private:
  std::string text_;
};
