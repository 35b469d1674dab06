#pragma once

// Starting the built program from a test: with piped answers, or on a pseudo-terminal.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// The program's command: `program` alone, or the words (split at spaces) of WINDING_LENGTH_COMMAND
// when it is set, which starts the same program under valgrind or qemu.
std::vector<std::string> program_command(const char* program);

struct Start {
  std::vector<std::string> command;
  std::string input;
  // Added to the test's own environment; an assignment to an empty value removes the variable.
  std::vector<std::string> environment;
  std::string directory = "/";
  const char* stdout_path = nullptr;  // a file to write to instead of a pipe
  // A file or directory as standard input instead of the pipe; opened for writing only when
  // asked, so that every read from it fails.
  const char* stdin_path = nullptr;
  bool stdin_write_only = false;
};

struct Finished {
  int exit_status = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the program to its end with the input on a pipe; output is read from pipes.
Finished run_program(const Start& start);

// The start with standard input open for writing only. Any read from it fails, so a text that
// comes with status 0 and no error line was written without a read.
Start reading_would_fail(Start start);

// Runs the program to its end in a fresh empty working directory (the start's directory is
// not used); `files_left` are the names of what it left there, which is then removed.
struct FinishedInDirectory {
  Finished run;
  std::vector<std::string> files_left;
};
FinishedInDirectory run_in_empty_directory(Start start);

// The program on a fresh pseudo-terminal, its controlling terminal, as at a user's terminal.
class TerminalSession {
 public:
  TerminalSession(const std::vector<std::string>& command,
                  const std::vector<std::string>& environment);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  int terminal() const { return slave_; }  // the program's side, for its settings

  void type(const std::string& keys);
  // All the terminal has shown so far, reading for up to `time`, or until `until` appears.
  std::string screen(std::chrono::milliseconds time, const std::string& until = {});
  // Waits up to a few seconds for the terminal to be set for single keys without echo, the
  // sign that the program reads keys one by one (a closing wait, or Wine's console).
  bool takes_single_keys() const;
  bool still_running() const;
  // Closes the terminal's other side, as a terminal window that is closed or a dropped line.
  void hang_up();
  // The wait status, or -1 when the program did not end within a few seconds.
  int wait_for_end();

 private:
  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string shown_;
};
