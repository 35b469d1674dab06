// The closing wait, on a pseudo-terminal: the program must wait for one key, show nothing,
// and leave the terminal's settings as it found them, however the wait ends.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The program on a fresh pseudo-terminal, as a user at a terminal starts it.
class Terminal : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(master_);
      if (login_tty(slave_) != 0) _exit(126);
      char* argv[] = {const_cast<char*>(WINDING_LENGTH), nullptr};
      char* envp[] = {const_cast<char*>("LANG=C.UTF-8"), nullptr};
      execve(WINDING_LENGTH, argv, envp);
      _exit(127);
    }
  }

  void TearDown() override {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }

  void type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // What the terminal shows within `time`; returns early once `until` has appeared.
  std::string screen(milliseconds time, const std::string& until = {}) {
    const auto deadline = steady_clock::now() + time;
    while (until.empty() || shown_.find(until) == std::string::npos) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fd = {master_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      shown_.append(buffer, static_cast<std::size_t>(n));
    }
    return shown_;
  }

  // True once the program has taken the terminal for single keys: the sign that it waits.
  bool waits_for_key() {
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    termios now{};
    while (steady_clock::now() < deadline) {
      if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & ICANON) == 0) {
        return (now.c_lflag & ECHO) == 0;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    return false;
  }

  bool still_running() {
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == 0;
  }

  int wait_for_end() {
    int status = 0;
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (steady_clock::now() > deadline) {
        ADD_FAILURE() << "the program did not end";
        return -1;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    exited_ = true;
    return status;
  }

  bool settings_as_before() {
    termios after{};
    return tcgetattr(slave_, &after) == 0 && same_settings(before_, after);
  }

  int pending_input() {
    int bytes = -1;
    ioctl(slave_, FIONREAD, &bytes);
    return bytes;
  }

  int master_ = -1;
  int slave_ = -1;
  termios before_{};
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string shown_;
};

const std::string kLastLines = "повторяемость\r\n\r\n";

TEST_F(Terminal, WaitsSilentlyForOneKeyAndRestoresTheSettings) {
  type("20\n60\n0.5\n");
  const std::string before_wait = screen(std::chrono::seconds(10), kLastLines);
  ASSERT_NE(before_wait.find("РЕЗУЛЬТАТ= 2.512 МЕТРОВ \r\n"), std::string::npos) << before_wait;
  ASSERT_TRUE(waits_for_key());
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
  ASSERT_TRUE(waits_for_key());
  EXPECT_TRUE(still_running());
  type("\n");
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_TRUE(settings_as_before());
}

TEST_F(Terminal, TakesAKeyOfSeveralBytesWhole) {
  type("20 60 0.5\n");
  screen(std::chrono::seconds(10), kLastLines);
  ASSERT_TRUE(waits_for_key());
  type("\x1b[A");  // the up arrow
  const int status = wait_for_end();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The rest of the arrow's bytes must not reach the shell as typed text.
  EXPECT_EQ(pending_input(), 0);
  EXPECT_TRUE(settings_as_before());
}

struct Interruption {
  const char* name;
  int signal_number;
  const char* keys;  // typed instead of sending the signal, when set
};

void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

class InterruptedWait : public Terminal, public testing::WithParamInterface<Interruption> {};

TEST_P(InterruptedWait, LeavesTheSettingsAsTheyWere) {
  type("20 60 0.5\n");
  screen(std::chrono::seconds(10), kLastLines);
  ASSERT_TRUE(waits_for_key());
  if (GetParam().keys != nullptr) {
    type(GetParam().keys);
  } else {
    kill(pid_, GetParam().signal_number);
  }
  const int status = wait_for_end();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().signal_number) << status;
  EXPECT_TRUE(settings_as_before());
}

INSTANTIATE_TEST_SUITE_P(Terminal, InterruptedWait,
                         testing::Values(Interruption{"CtrlC", SIGINT, "\x03"},
                                         Interruption{"SIGTERM", SIGTERM, nullptr},
                                         Interruption{"SIGHUP", SIGHUP, nullptr}),
                         [](const testing::TestParamInfo<Interruption>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
