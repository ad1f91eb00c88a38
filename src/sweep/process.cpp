/*
 * Starts a program from an argument vector, waits for it and returns its status or a line saying
 * why it did not start. When the error output is to be kept, the child's stderr goes into a pipe
 * that is drained to its end before the child is waited for; waiting first could block both sides
 * once the pipe is full.
 */
#include "sweep/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sweep/one_line.h"

extern char** environ;

namespace sweep {
namespace {

// Further bytes of a line are dropped until its newline, so output without line breaks cannot fill
// the memory.
constexpr std::size_t LongestKeptLine = 1000;

// Follows the lines of what a program writes, keeping the last one that is not blank.
class LastLine {
 public:
  void add(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      if (bytes[i] == '\n') {
        finishLine();
      } else if (current_.size() < LongestKeptLine) {
        current_ += bytes[i];
      }
    }
  }
  std::string take() {
    // Output may end without a newline; what is left still counts as a line.
    finishLine();
    return last_;
  }

 private:
  void finishLine() {
    if (current_.find_first_not_of(" \t\r") != std::string::npos) last_ = current_;
    current_.clear();
  }
  std::string current_, last_;
};

int statusOf(int waited) {
  if (WIFEXITED(waited)) return WEXITSTATUS(waited);
  // A program ended by signal 9 gives 137, as in a shell.
  if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
  return 255;
}

std::string cannotStart(const std::string& program, int error) {
  return "cannot start " + readableText(program, 160) + ": " + std::strerror(error);
}

// Copies the pipe to our stderr until its writer closes it.
std::string passOn(int readEnd) {
  LastLine last;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(readEnd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    last.add(buffer, static_cast<std::size_t>(got));
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
  }
  return last.take();
}

int waitFor(pid_t pid) {
  int waited = 0;
  while (::waitpid(pid, &waited, 0) < 0 && errno == EINTR) {
  }
  return statusOf(waited);
}

}  // namespace

std::variant<Finished, std::string> runProgram(const std::vector<std::string>& arguments,
                                               ErrorOutput errors) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int pipeEnds[2] = {-1, -1};
  const bool keep = errors == ErrorOutput::PassedOnAndKept;
  // Close-on-exec keeps both ends from the child, except the copy that dup2 puts on its stderr.
  if (keep && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return cannotStart(arguments[0], errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (keep) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

  pid_t pid = 0;
  // The error number is returned, not left in errno.
  const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While our own copy of the writing end is open, the read in passOn would never see the end.
  if (keep) ::close(pipeEnds[1]);
  if (error != 0) {
    if (keep) ::close(pipeEnds[0]);
    return cannotStart(arguments[0], error);
  }
  Finished finished;
  if (keep) {
    finished.lastErrorLine = passOn(pipeEnds[0]);
    ::close(pipeEnds[0]);
  }
  finished.status = waitFor(pid);
  return finished;
}

}  // namespace sweep
