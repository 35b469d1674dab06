// The closing wait, on a pseudo-terminal: the program must wait for one key, show nothing,
// and leave the terminal's settings as it found them, however the wait ends.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "spawn.h"

namespace {

using std::chrono::milliseconds;

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class Terminal : public testing::Test {
 protected:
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

  TerminalSession session_{program_command(WINDING_LENGTH),
                           {"LC_ALL=", "LC_CTYPE=", "LANG=C.UTF-8"}};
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

INSTANTIATE_TEST_SUITE_P(Terminal, InterruptedWait,
                         testing::Values(Interruption{"CtrlC", SIGINT, "\x03"},
                                         Interruption{"CtrlBackslash", SIGQUIT, "\x1c"},
                                         Interruption{"SIGTERM", SIGTERM, nullptr},
                                         Interruption{"SIGHUP", SIGHUP, nullptr}),
                         [](const testing::TestParamInfo<Interruption>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
