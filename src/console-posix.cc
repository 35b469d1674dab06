#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <streambuf>

#include "console.h"

namespace {

Charset charset_from_environment() {
  // The variables in the order in which they decide the character type of a POSIX locale.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return charset_of_locale(value);
  }
  return Charset::utf8;
}

// A stream buffer straight on a file descriptor. The standard streams go through stdio a
// character at a time; this one reads and writes whole blocks, and the dialogue flushes at
// the end of every line anyway.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

 protected:
  int_type underflow() override {
    ssize_t count = 0;
    do {
      count = read(descriptor_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count <= 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(buffer_[0]);
  }

  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

  int sync() override {
    for (const char* next = pbase(); next < pptr();) {
      const ssize_t written = write(descriptor_, next, static_cast<std::size_t>(pptr() - next));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return -1;
      next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return 0;
  }

 private:
  int descriptor_;
  std::array<char, 4096> buffer_{};
};

// The terminal's settings from before the wait, for a signal that ends the wait to put back.
termios settings_before_wait;

// Ctrl+C and Ctrl+\ from the keyboard, and the usual ways to end a process from outside.
constexpr std::array kEndingSignals = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

extern "C" void restore_terminal_and_die(int signal_number) {
  // The handler was installed with SA_RESETHAND, so raising the signal again ends the process
  // the way the signal would have without us.
  tcsetattr(STDIN_FILENO, TCSANOW, &settings_before_wait);
  raise(signal_number);
}

}  // namespace

Console open_console() {
  // The C library's locale stays "C". glibc knows the Windows name "Russian" only as an alias
  // of ru_RU.ISO-8859-5, a charset we never write, and looking the alias up costs more than a
  // whole run of the dialogue; the charset comes from the environment instead.

  // Each buffer serves one direction only; they live as long as the program.
  static DescriptorBuffer input(STDIN_FILENO);
  static DescriptorBuffer output(STDOUT_FILENO);
  static DescriptorBuffer error(STDERR_FILENO);
  static std::istream in(&input);
  static std::ostream out(&output);
  static std::ostream err(&error);
  return {in, out, err, charset_from_environment()};
}

void wait_for_key() {
  if (isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &settings_before_wait) != 0) return;

  std::array<struct sigaction, kEndingSignals.size()> previous_actions{};
  struct sigaction restoring {};
  restoring.sa_handler = restore_terminal_and_die;
  restoring.sa_flags = static_cast<int>(SA_RESETHAND);
  sigemptyset(&restoring.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous_actions[i]);
    // A signal the user has chosen to ignore (nohup, say) stays ignored.
    if (previous_actions[i].sa_handler != SIG_IGN) {
      sigaction(kEndingSignals[i], &restoring, nullptr);
    }
  }

  termios single_key = settings_before_wait;
  single_key.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  single_key.c_cc[VMIN] = 1;
  single_key.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &single_key) == 0) {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
  }
  // A key such as an arrow sends several bytes; TCSAFLUSH drops the rest of them, so that
  // they do not reach the shell after we are gone.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &settings_before_wait);

  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &previous_actions[i], nullptr);
  }
}
