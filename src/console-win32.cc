#include <float.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <iostream>
#include <streambuf>
#include <string>
#include <system_error>

#include "console.h"

namespace {

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Hands what is written to a console window as UTF-16, so that the Cyrillic shows correctly
// whatever code page the console is set to (866 on a Russian Windows, not 1251).
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;
  ~ConsoleBuffer() override { write_pending(); }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    return count;
  }

  int sync() override { return write_pending(); }

 private:
  int write_pending() {
    if (pending_.empty()) return 0;
    const int bytes = static_cast<int>(pending_.size());
    std::wstring wide(pending_.size(), L'\0');
    // Windows-1251 has one UTF-16 unit for each byte.
    const int units = MultiByteToWideChar(1251, 0, pending_.data(), bytes, wide.data(), bytes);
    pending_.clear();
    DWORD written = 0;
    const bool ok = units > 0 && WriteConsoleW(console_, wide.data(), static_cast<DWORD>(units),
                                               &written, nullptr) != 0;
    return ok && written == static_cast<DWORD>(units) ? 0 : -1;
  }

  HANDLE console_;
  std::string pending_;
};

// Standard input through the C runtime's descriptor, in its text mode as std::cin reads it
// (CR LF becomes LF, a Ctrl+Z byte ends a file or a pipe). std::cin goes through stdio, which
// reports a failed read as the end of input; this reports it as a read error.
class InputBuffer : public std::streambuf {
 protected:
  int_type underflow() override {
    const int count = _read(0, buffer_.data(), static_cast<unsigned>(buffer_.size()));
    // The stream turns the exception into its badbit.
    if (count < 0) throw std::system_error(errno, std::generic_category(), "read");
    if (count == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::array<char, 4096> buffer_{};
};

// A console's own stream, alive until the program ends, as the standard streams are.
struct ConsoleStream {
  explicit ConsoleStream(HANDLE console) : buffer(console) {}
  ConsoleBuffer buffer;
  std::ostream stream{&buffer};
};

bool is_modifier(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

}  // namespace

Console open_console() {
  // mingw's start-up code leaves the x87 unit at 64-bit precision; at 53 bits each operation
  // rounds as a double does, as on Linux: the formula's steps, and the product of a short
  // number's digits and a power of ten that the number reader takes, which at 64 bits would be
  // rounded twice.
  _controlfp(_PC_53, _MCW_PC);
  // "Russian" is the C runtime's name for Russian_Russia.1251, the charset of our texts. The
  // result does not matter: numbers are read and written in the classic locale anyway.
  std::setlocale(LC_ALL, "Russian");
  // Redirected to a file or a pipe, the standard streams carry the Windows-1251 bytes, with
  // the CR LF line ends of a text stream.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  static ConsoleStream console_out(out);
  static ConsoleStream console_err(err);
  static InputBuffer input;
  static std::istream in(&input);
  return {in, is_console(out) ? console_out.stream : std::cout,
          is_console(err) ? console_err.stream : std::cerr, Charset::windows1251};
}

void wait_for_key() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!is_console(input)) return;
  // Console input records are never echoed, so the console's mode can stay as it is; a
  // Ctrl+C still ends the program the usual way.
  INPUT_RECORD record;
  DWORD count = 0;
  while (ReadConsoleInputW(input, &record, 1, &count) != 0) {
    if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        !is_modifier(record.Event.KeyEvent.wVirtualKeyCode)) {
      return;
    }
  }
}

const CommandLineWords& command_line_words() { return kWindowsCommandLine; }
