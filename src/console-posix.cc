#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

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
    // The stream turns the exception into its badbit, which tells a failed read (standard
    // input a directory, a terminal that has hung up) from the end of input.
    if (count < 0) throw std::system_error(errno, std::generic_category(), "read");
    if (count == 0) return traits_type::eof();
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

// The terminal's settings from before the wait and for the wait, set before any handler below
// may run and only read by them.
termios settings_before_wait;
termios single_key_settings;

// The signals that a process may catch and whose default action ends it, but for the real-time
// ones, whose range the C library decides at run time.
constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                       SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                       SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                       SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

std::vector<int> ending_signals() {
  std::vector<int> signals(kEndingSignals.begin(), kEndingSignals.end());
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

// A process in the background must leave the terminal to the shell; changing its settings
// would also stop it with SIGTTOU.
bool in_foreground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// What SIGTSTP does during the wait, kept for its handler to put back after the stop.
struct sigaction stopping {};

// Only async-signal-safe calls below: the handlers interrupt the wait anywhere.

extern "C" void restore_terminal_and_end(int signal_number) {
  if (in_foreground()) tcsetattr(STDIN_FILENO, TCSANOW, &settings_before_wait);
  // The handler was installed with SA_RESETHAND, so the signal raised again ends the process
  // the way it would have without us, as soon as the handler returns.
  raise(signal_number);
}

extern "C" void restore_terminal_and_stop(int /*signal_number*/) {
  const int saved_errno = errno;
  if (in_foreground()) tcsetattr(STDIN_FILENO, TCSANOW, &settings_before_wait);
  // Stopped by the default action, as without us, so that the shell knows the job is stopped.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGTSTP, &default_action, nullptr);
  sigset_t stop_signal;
  sigemptyset(&stop_signal);
  sigaddset(&stop_signal, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop_signal, nullptr);
  raise(SIGTSTP);
  // Here once continued, or at once when the kernel did not stop us: an orphaned process group
  // is not stopped, so the wait must go on in its own settings. (A stop signal's raise()
  // returns, whatever cppcheck's library says.)
  // cppcheck-suppress unreachableCode
  sigprocmask(SIG_BLOCK, &stop_signal, nullptr);
  sigaction(SIGTSTP, &stopping, nullptr);
  if (in_foreground()) tcsetattr(STDIN_FILENO, TCSANOW, &single_key_settings);
  errno = saved_errno;
}

// Continued after a stop, SIGSTOP's too, perhaps by a shell that has set the terminal its own way.
extern "C" void resume_single_keys(int /*signal_number*/) {
  const int saved_errno = errno;
  if (in_foreground()) tcsetattr(STDIN_FILENO, TCSANOW, &single_key_settings);
  errno = saved_errno;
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
  single_key_settings = settings_before_wait;
  single_key_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  single_key_settings.c_cc[VMIN] = 1;
  single_key_settings.c_cc[VTIME] = 0;

  std::vector<int> handled = ending_signals();
  const std::size_t ending_count = handled.size();
  handled.push_back(SIGTSTP);
  handled.push_back(SIGCONT);
  sigset_t handled_set;
  sigemptyset(&handled_set);
  for (int signal_number : handled) sigaddset(&handled_set, signal_number);
  // No handler runs before the wait's settings are in place or after the old ones are back,
  // and none interrupts another.
  sigset_t mask_before_wait;
  sigprocmask(SIG_BLOCK, &handled_set, &mask_before_wait);

  const auto handling = [&handled_set](void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handled_set;
    action.sa_flags = flags;
    return action;
  };
  const struct sigaction ending =
      handling(restore_terminal_and_end, static_cast<int>(SA_RESETHAND));
  stopping = handling(restore_terminal_and_stop, 0);
  const struct sigaction resuming = handling(resume_single_keys, 0);
  std::vector<struct sigaction> previous_actions(handled.size());
  for (std::size_t i = 0; i < handled.size(); ++i) {
    sigaction(handled[i], nullptr, &previous_actions[i]);
    // A signal ignored when we started (nohup, say) stays ignored.
    if (previous_actions[i].sa_handler == SIG_IGN) continue;
    const struct sigaction& action = i < ending_count        ? ending
                                     : handled[i] == SIGTSTP ? stopping
                                                             : resuming;
    sigaction(handled[i], &action, nullptr);
  }

  const bool single_keys = tcsetattr(STDIN_FILENO, TCSANOW, &single_key_settings) == 0;
  sigprocmask(SIG_SETMASK, &mask_before_wait, nullptr);
  if (single_keys) {
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
  }
  sigprocmask(SIG_BLOCK, &handled_set, nullptr);
  // A key such as an arrow sends several bytes; TCSAFLUSH drops the rest of them, so that
  // they do not reach the shell after we are gone.
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &settings_before_wait);
  for (std::size_t i = 0; i < handled.size(); ++i) {
    sigaction(handled[i], &previous_actions[i], nullptr);
  }
  // A signal that came meanwhile now acts as it would have without us.
  sigprocmask(SIG_SETMASK, &mask_before_wait, nullptr);
}

const CommandLineWords& command_line_words() { return kPosixCommandLine; }
