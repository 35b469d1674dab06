// The built program, started as a user or a script starts it: answers piped in, output read
// back from pipes or sent to a full device.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

struct Finished {
  int exit_status = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// A fresh empty directory, removed again with whatever the program left in it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char name[] = "/tmp/winding-length-test-XXXXXX";
    path_ = mkdtemp(name) != nullptr ? name : "";
  }
  ~ScratchDirectory() {
    for (const std::string& entry : entries()) unlink((path_ + "/" + entry).c_str());
    rmdir(path_.c_str());
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    return names;
  }

 private:
  std::string path_;
};

struct Start {
  std::string input;
  std::vector<std::string> environment = {"LANG=C.UTF-8"};
  std::string directory = "/";
  const char* stdout_path = nullptr;  // a file to write to instead of a pipe
};

Finished run_program(const Start& start) {
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  std::vector<char*> envp;
  for (const std::string& assignment : start.environment) {
    envp.push_back(const_cast<char*>(assignment.c_str()));
  }
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    if (start.stdout_path != nullptr) {
      const int fd = open(start.stdout_path, O_WRONLY);
      dup2(fd, STDOUT_FILENO);
    } else {
      dup2(out_pipe[1], STDOUT_FILENO);
    }
    dup2(err_pipe[1], STDERR_FILENO);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    if (chdir(start.directory.c_str()) != 0) _exit(126);
    char* argv[] = {const_cast<char*>(WINDING_LENGTH), nullptr};
    execve(WINDING_LENGTH, argv, envp.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // The answers are far smaller than a pipe's buffer, so this cannot block.
  if (write(in_pipe[1], start.input.data(), start.input.size()) < 0) ADD_FAILURE() << "write";
  close(in_pipe[1]);

  Finished finished;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&finished.out, &finished.err};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int open_pipes = 2;
  while (open_pipes > 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the program did not end; is it waiting for a key?";
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, 2, 1000) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) finished.exit_status = WEXITSTATUS(status);
  return finished;
}

const std::string kUtf8Transcript = read_fixture("transcript-20-60-0.5.utf8.txt");
const std::string kCp1251Transcript = read_fixture("transcript-20-60-0.5.cp1251.txt");

struct CharsetCase {
  std::vector<std::string> environment;
  bool windows1251;
};

void PrintTo(const CharsetCase& c, std::ostream* os) {
  for (const std::string& assignment : c.environment) *os << assignment << ' ';
}

class OutputCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(OutputCharset, FollowsTheLocaleVariables) {
  Start start;
  start.input = "20\n60\n0.5\n";
  start.environment = GetParam().environment;
  const Finished run = run_program(start);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, GetParam().windows1251 ? kCp1251Transcript : kUtf8Transcript);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Program, OutputCharset,
    testing::Values(CharsetCase{{}, false}, CharsetCase{{"LANG=C.UTF-8"}, false},
                    CharsetCase{{"LANG=ru_RU.CP1251"}, true},
                    CharsetCase{{"LANG=ru_RU.cp1251"}, true},
                    CharsetCase{{"LC_ALL=ru_RU.UTF-8", "LANG=ru_RU.CP1251"}, false},
                    CharsetCase{{"LC_ALL=", "LC_CTYPE=ru_RU.windows-1251", "LANG=C.UTF-8"}, true},
                    CharsetCase{{"LC_ALL=ru_RU.CP1251", "LC_CTYPE=C.UTF-8"}, true}));

TEST(Program, ReportsAnUnusableAnswerWithStatusOne) {
  Start start;
  start.input = "60\n20\n0.5\n";
  const Finished utf8 = run_program(start);
  EXPECT_EQ(utf8.exit_status, 1);
  EXPECT_EQ(utf8.err, "ОШИБКА: внешний диаметр диска меньше внутреннего.\n");
  EXPECT_EQ(utf8.out, kUtf8Transcript.substr(0, kUtf8Transcript.find("ВВЕДИТЕ ДИАМЕТР")));

  start.environment = {"LANG=ru_RU.CP1251"};
  const Finished cp1251 = run_program(start);
  EXPECT_EQ(cp1251.exit_status, 1);
  EXPECT_EQ(cp1251.err.substr(0, 9), "\xCE\xD8\xC8\xC1\xCA\xC0: \xE2");  // "ОШИБКА: в"
}

TEST(Program, EndsWithStatusOneWhenInputIsEmpty) {
  const Finished run = run_program({});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ОШИБКА: внутренний диаметр диска не введён.\n");
}

TEST(Program, CreatesNoFileInItsWorkingDirectory) {
  for (const char* input : {"20\n60\n0.5\n", "60 20\n", ""}) {
    SCOPED_TRACE(input);
    const ScratchDirectory directory;
    Start start;
    start.input = input;
    start.directory = directory.path();
    const Finished run = run_program(start);
    EXPECT_NE(run.exit_status, -1);
    EXPECT_TRUE(directory.entries().empty()) << directory.entries().front();
  }
}

TEST(Program, ReportsAFullOutputDevice) {
  Start start;
  start.input = "20\n60\n0.5\n";
  start.stdout_path = "/dev/full";
  const Finished run = run_program(start);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "ОШИБКА: не удалось вывести результат.\n");
}

}  // namespace
