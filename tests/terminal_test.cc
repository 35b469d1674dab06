// The closing wait, on a pseudo-terminal: the program must wait for one key, show nothing,
// and leave the terminal's settings as it found them, however the wait ends.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "spawn.h"

namespace {

using std::chrono::milliseconds;

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program started by `sh -c script`, its command's words as the script's "$@".
std::vector<std::string> program_through_shell(const std::string& script) {
  std::vector<std::string> command = {"sh", "-c", script, "sh"};
  const std::vector<std::string> program = program_command(PROGRAM_UNDER_TEST);
  command.insert(command.end(), program.begin(), program.end());
  return command;
}

class Terminal : public testing::Test {
 protected:
  explicit Terminal(const std::vector<std::string>& command = program_command(PROGRAM_UNDER_TEST))
      : session_(command, {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"}) {}

  void SetUp() override {
    ASSERT_TRUE(session_.started());
    // The program touches the settings only after its third answer, which no case has typed
    // yet, so these are the settings it was started with.
    ASSERT_EQ(tcgetattr(session_.terminal(), &before_), 0);
  }

  void type(const std::string& keys) { session_.type(keys); }
  std::string screen(milliseconds time, const std::string& until = {}) {
    return session_.screen(time, until);
  }
  bool still_running() { return session_.still_running(); }
  int wait_for_end() { return session_.wait_for_end(); }

  bool settings_as_before() {
    termios after{};
    return tcgetattr(session_.terminal(), &after) == 0 && same_settings(before_, after);
  }

  int pending_input() {
    int bytes = -1;
    ioctl(session_.terminal(), FIONREAD, &bytes);
    return bytes;
  }

  TerminalSession session_;
  termios before_{};
};

const std::string kLastLines = "повторяемость\r\n\r\n";

TEST_F(Terminal, WaitsSilentlyForOneKeyAndRestoresTheSettings) {
  type("20\n60\n0.5\n");
  const std::string before_wait = screen(std::chrono::seconds(10), kLastLines);
  ASSERT_NE(before_wait.find("РЕЗУЛЬТАТ= 2.512 МЕТРОВ \r\n"), std::string::npos) << before_wait;
  ASSERT_TRUE(session_.takes_single_keys()) << "it does not wait for a key";
  // Nothing comes after the last empty line, and the program does not end by itself.
  EXPECT_EQ(screen(milliseconds(300)), before_wait);
  EXPECT_TRUE(still_running());
  EXPECT_TRUE(before_wait.size() >= kLastLines.size() &&
              before_wait.compare(before_wait.size() - kLastLines.size(), kLastLines.size(),
                                  kLastLines) == 0);

  type("x");
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(screen(milliseconds(100)), before_wait) << "the key was echoed";
  EXPECT_TRUE(settings_as_before());
}

TEST_F(Terminal, KeepsTheRunsStatusAfterAnError) {
  type("60\n20\n");
  screen(std::chrono::seconds(10), "меньше внутреннего.\r\n");
  ASSERT_TRUE(session_.takes_single_keys()) << "it does not wait for a key";
  EXPECT_TRUE(still_running());
  type("\n");
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_TRUE(settings_as_before());
}

TEST_F(Terminal, TakesAKeyOfSeveralBytesWhole) {
  type("20 60 0.5\n");
  screen(std::chrono::seconds(10), kLastLines);
  ASSERT_TRUE(session_.takes_single_keys()) << "it does not wait for a key";
  type("\x1b[A");  // the up arrow
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The rest of the arrow's bytes must not reach the shell as typed text.
  EXPECT_EQ(pending_input(), 0);
  EXPECT_TRUE(settings_as_before());
}

// An option's text comes at once, and the program ends without a key: it asks nothing.
class OptionOnTerminal : public Terminal, public testing::WithParamInterface<const char*> {
 protected:
  OptionOnTerminal() : Terminal(with_option(GetParam())) {}

  static std::vector<std::string> with_option(const char* option) {
    std::vector<std::string> command = program_command(PROGRAM_UNDER_TEST);
    command.emplace_back(option);
    return command;
  }
};

TEST_P(OptionOnTerminal, EndsWithoutWaitingForAKey) {
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(screen(milliseconds(500), "winding-length").find("winding-length"), std::string::npos);
  EXPECT_TRUE(settings_as_before());
}

INSTANTIATE_TEST_SUITE_P(Program, OptionOnTerminal, testing::Values("--help", "--version"));

struct Interruption {
  std::string name;
  int signal_number;
  const char* keys;  // typed instead of sending the signal, when set
};

void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

// Every signal that ends a process unless it is caught, and that can be caught; the
// real-time ones are numbered from SIGRTMIN, which the C library sets at run time.
std::vector<Interruption> ending_signals() {
  std::vector<Interruption> signals = {
      {"CtrlC", SIGINT, "\x03"},         {"CtrlBackslash", SIGQUIT, "\x1c"},
      {"SIGHUP", SIGHUP, nullptr},       {"SIGINT", SIGINT, nullptr},
      {"SIGQUIT", SIGQUIT, nullptr},     {"SIGILL", SIGILL, nullptr},
      {"SIGTRAP", SIGTRAP, nullptr},     {"SIGABRT", SIGABRT, nullptr},
      {"SIGBUS", SIGBUS, nullptr},       {"SIGFPE", SIGFPE, nullptr},
      {"SIGUSR1", SIGUSR1, nullptr},     {"SIGSEGV", SIGSEGV, nullptr},
      {"SIGUSR2", SIGUSR2, nullptr},     {"SIGPIPE", SIGPIPE, nullptr},
      {"SIGALRM", SIGALRM, nullptr},     {"SIGTERM", SIGTERM, nullptr},
      {"SIGSTKFLT", SIGSTKFLT, nullptr}, {"SIGXCPU", SIGXCPU, nullptr},
      {"SIGXFSZ", SIGXFSZ, nullptr},     {"SIGVTALRM", SIGVTALRM, nullptr},
      {"SIGPROF", SIGPROF, nullptr},     {"SIGIO", SIGIO, nullptr},
      {"SIGPWR", SIGPWR, nullptr},       {"SIGSYS", SIGSYS, nullptr}};
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) {
    signals.push_back({"SIGRTMIN_plus_" + std::to_string(n - SIGRTMIN), n, nullptr});
  }
  return signals;
}

std::string name_of(const testing::TestParamInfo<Interruption>& param_info) {
  return param_info.param.name;
}

class InterruptedWait : public Terminal, public testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedWait, LeavesTheSettingsAsTheyWereAndEndsByTheSignal) {
  type("20 60 0.5\n");
  screen(std::chrono::seconds(10), kLastLines);
  ASSERT_TRUE(session_.takes_single_keys()) << "it does not wait for a key";
  if (GetParam().keys != nullptr) {
    type(GetParam().keys);
  } else {
    kill(session_.pid(), GetParam().signal_number);
  }
  const int status = wait_for_end();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal_number) << status;
  EXPECT_TRUE(settings_as_before());
}

INSTANTIATE_TEST_SUITE_P(Terminal, InterruptedWait, testing::ValuesIn(ending_signals()), name_of);

// Started with the signal ignored, as nohup or a shell's "trap '' SIGNAL" starts a program.
class IgnoredSignal : public Terminal, public testing::WithParamInterface<Interruption> {
 protected:
  IgnoredSignal()
      : Terminal(program_through_shell("trap '' " + std::to_string(GetParam().signal_number) +
                                       "; exec \"$@\"")) {}
};

TEST_P(IgnoredSignal, StaysIgnoredDuringTheWait) {
  type("20 60 0.5\n");
  screen(std::chrono::seconds(10), kLastLines);
  ASSERT_TRUE(session_.takes_single_keys()) << "it does not wait for a key";
  kill(session_.pid(), GetParam().signal_number);
  screen(milliseconds(300));
  EXPECT_TRUE(still_running());
  EXPECT_TRUE(session_.takes_single_keys()) << "the wait's settings are gone";
  type("x");
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(settings_as_before());
}

INSTANTIATE_TEST_SUITE_P(Terminal, IgnoredSignal,
                         testing::Values(Interruption{"SIGHUP", SIGHUP, nullptr},
                                         Interruption{"SIGINT", SIGINT, nullptr},
                                         Interruption{"SIGQUIT", SIGQUIT, nullptr},
                                         Interruption{"SIGTERM", SIGTERM, nullptr},
                                         Interruption{"SIGUSR1", SIGUSR1, nullptr},
                                         Interruption{"SIGTSTP", SIGTSTP, nullptr}),
                         name_of);

// Whether the process is inside a read() system call, waiting for input.
bool waits_in_read(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  return syscall >> number && number == std::to_string(SYS_read);
}

// Standard error to a file, since the hung-up terminal takes no more output; SIGHUP ignored,
// or the hang-up would end the program before it reads.
class HungUpTerminal : public Terminal {
 protected:
  HungUpTerminal()
      : Terminal(program_through_shell("trap '' HUP; exec \"$@\" 2>'" + error_path() + "'")) {}
  ~HungUpTerminal() override { unlink(error_path().c_str()); }

  static std::string error_path() {
    return testing::TempDir() + "winding-length-hung-up-" + std::to_string(getpid()) + ".txt";
  }
};

TEST_F(HungUpTerminal, EndsTheRunWithAReadError) {
  screen(std::chrono::seconds(10), "Enter\r\n");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!waits_in_read(session_.pid()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(10));
  }
  ASSERT_TRUE(waits_in_read(session_.pid()));
  session_.hang_up();  // the read now fails with EIO
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::ifstream error(error_path());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(error), {}),
            "ОШИБКА: не удалось прочитать ввод.\n");
}

// Ctrl+Z during the wait and fg from a job-control shell, the program's parent on the
// terminal. Bash puts its own settings back when a job stops; dash leaves the terminal alone.
struct Shell {
  std::string name;
  std::vector<std::string> command;
};

void PrintTo(const Shell& shell, std::ostream* os) { *os << shell.name; }

class JobControl : public Terminal, public testing::WithParamInterface<Shell> {
 protected:
  JobControl() : Terminal(GetParam().command) {}

  void SetUp() override {
    ASSERT_TRUE(session_.started());
    ASSERT_NE(screen(std::chrono::seconds(10), kPrompt).find(kPrompt), std::string::npos);
    // The shell's own settings, those it runs commands in.
    ASSERT_EQ(tcgetattr(session_.terminal(), &before_), 0);
  }

  // Waits for the shell's next prompt, after `from` characters of the screen.
  std::string until_prompt(std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string shown;
    while (std::chrono::steady_clock::now() < deadline) {
      shown = screen(milliseconds(100)).substr(from);
      if (shown.find(kPrompt) != std::string::npos) break;
    }
    return shown;
  }

  static constexpr const char* kPrompt = "shell> ";
};

TEST_P(JobControl, StopRestoresTheSettingsAndFgWaitsForOneKeyAgain) {
  std::string command_line;
  for (const std::string& word : program_command(PROGRAM_UNDER_TEST)) command_line += word + " ";
  type(command_line + "\n");
  type("20 60 0.5\n");
  screen(std::chrono::seconds(10), kLastLines);
  ASSERT_TRUE(session_.takes_single_keys()) << "it does not wait for a key";

  type("\x1a");  // Ctrl+Z
  const std::size_t before_stop = screen(milliseconds(0)).size();
  const std::string stopped = until_prompt(before_stop);
  EXPECT_NE(stopped.find("Stopped"), std::string::npos) << stopped;
  EXPECT_TRUE(settings_as_before()) << "settings while stopped";

  type("fg\n");
  ASSERT_TRUE(session_.takes_single_keys()) << "fg did not bring the wait back";
  // fg has shown the command line by now; the key must not follow it.
  const std::size_t before_key = screen(milliseconds(200)).size();
  type("x");
  const std::string after_key = until_prompt(before_key);
  EXPECT_EQ(after_key.find('x'), std::string::npos) << "the key was echoed: " << after_key;
  EXPECT_TRUE(settings_as_before()) << "settings at the end";

  const std::size_t before_status = screen(milliseconds(0)).size();
  type("echo status=$?\n");
  EXPECT_NE(until_prompt(before_status).find("status=0"), std::string::npos);
  type("exit\n");
  wait_for_end();
}

INSTANTIATE_TEST_SUITE_P(Terminal, JobControl,
                         testing::Values(Shell{"bash",
                                               {"env", "PS1=shell> ", "HISTFILE=/dev/null", "bash",
                                                "--norc", "--noediting", "-i"}},
                                         Shell{"dash", {"env", "PS1=shell> ", "dash", "-i"}}),
                         [](const testing::TestParamInfo<Shell>& param_info) {
                           return param_info.param.name;
                         });

}  // namespace
