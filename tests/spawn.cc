/*
 * Starts the program in a forked child and gathers what it writes, over three pipes or on a
 * pseudo-terminal. Both ways prepare the argument and environment arrays before the fork, and the
 * child then only rewires its descriptors and executes. A piped run goes straight through: write
 * the input, close it, drain both outputs until they end or time runs out, then collect the
 * status. A terminal session stays open between calls, gathering its output in one growing string,
 * and its destructor kills a program not yet waited for.
 */
#include "spawn.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The test's environment with the changes applied, owned by the returned vector.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) result.emplace_back(*entry);
  for (const std::string& change : changes) {
    // The name keeps its '=', so that "LANG=C.UTF-8" replaces LANG but leaves LANGUAGE alone.
    const std::string name = change.substr(0, change.find('=') + 1);
    std::vector<std::string> kept;
    for (std::string& entry : result) {
      if (entry.compare(0, name.size(), name) != 0) kept.push_back(std::move(entry));
    }
    result = std::move(kept);
    // "LC_ALL=" is no longer than its name part, so the variable is only removed; "LANG=C.UTF-8"
    // is longer and is added.
    if (change.size() > name.size()) result.push_back(change);
  }
  return result;
}

// The pointers lead into the strings, which must outlive them unchanged. The null at the end is
// what exec needs to find the end of the list.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  std::transform(strings.begin(), strings.end(), std::back_inserter(pointers),
                 [](std::string& s) { return s.data(); });
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<std::string> program_command(const char* program) {
  const char* command = std::getenv("WINDING_LENGTH_COMMAND");
  // The variable's words replace `program` rather than precede it, so they must name the program
  // as well.
  if (command == nullptr) return {program};
  std::vector<std::string> words;
  std::istringstream split(command);
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

Finished run_program(const Start& start) {
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  std::vector<std::string> command = start.command;
  std::vector<std::string> environment = environment_with(start.environment);
  std::vector<char*> argv = pointers_to(command);
  std::vector<char*> envp = pointers_to(environment);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(start.stdin_path != nullptr
             ? open(start.stdin_path, start.stdin_write_only ? O_WRONLY : O_RDONLY)
             : in_pipe[0],
         STDIN_FILENO);
    dup2(start.stdout_path != nullptr ? open(start.stdout_path, O_WRONLY) : out_pipe[1],
         STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    // A copy of the input pipe's write end left open here would keep the program from ever seeing
    // the end of its input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    // _exit skips the exit handlers and stream buffers the child inherited from the test, which
    // would otherwise run or be written twice.
    if (chdir(start.directory.c_str()) != 0) _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the test holds a write end of an output pipe, reading that pipe never reports its end,
  // and the loop below would run to its deadline.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // The program reads every answer before it writes more than its prompts, which the pipes'
  // buffers hold, so this does not block even for answers larger than a pipe's buffer. With
  // standard input from a file, the pipe has no reader, and a write would raise SIGPIPE here.
  const bool written =
      start.stdin_path != nullptr || write(in_pipe[1], start.input.data(), start.input.size()) ==
                                         static_cast<ssize_t>(start.input.size());
  close(in_pipe[1]);

  Finished finished;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&finished.out, &finished.err};
  const auto deadline = steady_clock::now() + std::chrono::seconds(30);
  int open_pipes = 2;
  // Both pipes are drained together, so the program cannot block on a full one while the test
  // waits for the other. The one-second poll lets the deadline be checked even when nothing is
  // written.
  while (open_pipes > 0 && steady_clock::now() < deadline) {
    if (poll(fds, 2, 1000) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips a negative descriptor, so the finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  if (open_pipes > 0) kill(pid, SIGKILL);  // it did not end: waiting for a key, perhaps
  int status = 0;
  waitpid(pid, &status, 0);
  // A short write, a timeout or an end by signal leaves the status at -1.
  if (written && open_pipes == 0 && WIFEXITED(status)) finished.exit_status = WEXITSTATUS(status);
  return finished;
}

Start reading_would_fail(Start start) {
  // Opened for reading, /dev/null would give an end of input; opened for writing only, it makes
  // read fail with EBADF.
  start.stdin_path = "/dev/null";
  start.stdin_write_only = true;
  return start;
}

FinishedInDirectory run_in_empty_directory(Start start) {
  char name[] = "/tmp/winding-length-test-XXXXXX";
  if (mkdtemp(name) == nullptr) return {};
  start.directory = name;
  FinishedInDirectory finished{run_program(start), {}};
  if (DIR* dir = opendir(name)) {
    while (const dirent* entry = readdir(dir)) {
      const std::string file = entry->d_name;
      if (file != "." && file != "..") finished.files_left.push_back(file);
    }
    closedir(dir);
  }
  // The files go first, as rmdir removes only an empty directory.
  for (const std::string& file : finished.files_left)
    unlink((start.directory + "/" + file).c_str());
  rmdir(name);
  return finished;
}

// The test keeps the slave open too, so the settings can still be read after the program has
// ended.
TerminalSession::TerminalSession(const std::vector<std::string>& command,
                                 const std::vector<std::string>& environment) {
  if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
  std::vector<std::string> arguments = command;
  std::vector<std::string> variables = environment_with(environment);
  std::vector<char*> argv = pointers_to(arguments);
  std::vector<char*> envp = pointers_to(variables);
  pid_ = fork();
  if (pid_ == 0) {
    // Some cases end the program with a signal that dumps core; no core file is wanted.
    const rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // A master left open in the program would keep the terminal alive after hang_up().
    close(master_);
    // login_tty closes the slave after making it standard input, output and error.
    if (login_tty(dup(slave_)) != 0) _exit(126);
    close(slave_);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

TerminalSession::~TerminalSession() {
  // Once the program has been waited for, its process number may belong to another process.
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void TerminalSession::type(const std::string& keys) {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    shown_ += "<typing failed>";
  }
}

std::string TerminalSession::screen(milliseconds time, const std::string& until) {
  const auto deadline = steady_clock::now() + time;
  // With an empty `until` the loop runs for the whole time. The search covers everything shown
  // since the start, so a text already seen returns at once, and a time of zero reads nothing new.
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

bool TerminalSession::takes_single_keys() const {
  const auto deadline = steady_clock::now() + std::chrono::seconds(10);
  termios now{};
  while (steady_clock::now() < deadline) {
    // Echo is judged at the first moment line mode is found off; until then the settings are
    // polled.
    if (tcgetattr(slave_, &now) == 0 && (now.c_lflag & ICANON) == 0) {
      return (now.c_lflag & ECHO) == 0;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

bool TerminalSession::still_running() const {
  int status = 0;
  // Zero means the child has not ended; a stopped one counts as running, since WUNTRACED is not
  // given.
  return !ended_ && waitpid(pid_, &status, WNOHANG) == 0;
}

void TerminalSession::hang_up() {
  close(master_);
  // Keeps the destructor from closing the same number again.
  master_ = -1;
}

int TerminalSession::wait_for_end() {
  int status = 0;
  const auto deadline = steady_clock::now() + std::chrono::seconds(10);
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    // `ended_` stays false here, so the destructor still kills the program.
    if (steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(milliseconds(10));
  }
  ended_ = true;
  return status;
}
