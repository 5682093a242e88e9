#include "shell/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <thread>

#include "common/trim.h"
#include "shell/spawn_attributes.h"

extern char** environ;

namespace tolvane {
namespace {

// argv for posix_spawn: the path, the arguments, a null.
std::vector<char*> argvOf(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  void nullDevice(int fd, int flags) {
    posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null", flags, 0);
  }
  void dup(int from, int to) { posix_spawn_file_actions_adddup2(&actions_, from, to); }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Held by every start of a child, and from the making of a pipe until its
// ends are marked close-on-exec and its child has started: no other child
// may inherit the pipe and hold back the end of an output it has no part in.
std::mutex spawning;

bool closeOnExecPipe(int ends[2]) {
  if (pipe(ends) != 0) return false;
  if (fcntl(ends[0], F_SETFD, FD_CLOEXEC) == 0 && fcntl(ends[1], F_SETFD, FD_CLOEXEC) == 0) {
    return true;
  }
  close(ends[0]);
  close(ends[1]);
  return false;
}

int spawn(pid_t* pid, const std::string& path, const FileActions& actions, bool newSession,
          const std::vector<std::string>& args) {
  SpawnAttributes attributes(newSession);
  std::vector<char*> argv = argvOf(path, args);
  return posix_spawn(pid, path.c_str(), actions.get(), attributes.get(), argv.data(), environ);
}

void reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

using Clock = std::chrono::steady_clock;
using Deadline = std::optional<Clock::time_point>;

// poll()'s timeout for the time left until `deadline`: -1, no limit, without one.
int millisecondsLeft(Deadline deadline) {
  if (!deadline) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Appends what `fd` yields until its writing end is closed; false when
// `deadline` passes first.
bool readToEnd(int fd, std::string& output, Deadline deadline) {
  char buffer[4096];
  for (;;) {
    pollfd readable = {fd, POLLIN, 0};
    const int ready = poll(&readable, 1, millisecondsLeft(deadline));
    if (ready == 0) return false;
    // A failed poll() leaves errno as a failed read() would.
    const ssize_t n = ready < 0 ? -1 : read(fd, buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return true;
    }
  }
}

// Reaps the child once it ends; false when it is still running at `deadline`.
bool reapBy(pid_t pid, Deadline deadline) {
  if (!deadline) {
    reap(pid);
    return true;
  }
  for (;;) {
    const pid_t ended = waitpid(pid, nullptr, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) return true;
    if (Clock::now() >= *deadline) return false;
    // A program that has closed its output is almost always ending.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The program's trimmed output, or nullopt when it had to be killed at
// `deadline`.
std::optional<std::string> runUntil(const std::string& path, const std::vector<std::string>& args,
                                    Deadline deadline) {
  std::unique_lock lock(spawning);
  int out[2];
  if (!closeOnExecPipe(out)) return std::string();
  FileActions actions;
  actions.nullDevice(STDIN_FILENO, O_RDONLY);
  actions.dup(out[1], STDOUT_FILENO);
  actions.nullDevice(STDERR_FILENO, O_WRONLY);
  pid_t pid = 0;
  int failed = spawn(&pid, path, actions, false, args);
  lock.unlock();
  close(out[1]);
  std::string output;
  bool ended = true;
  if (failed == 0) {
    ended = readToEnd(out[0], output, deadline) && reapBy(pid, deadline);
    if (!ended) {
      kill(pid, SIGKILL);
      reap(pid);
    }
  }
  close(out[0]);
  if (!ended) return std::nullopt;
  return std::string(trimSpace(output));
}

}  // namespace

std::string runForOutput(const std::string& path, const std::vector<std::string>& args) {
  return *runUntil(path, args, std::nullopt);
}

std::optional<std::string> runForOutputWithin(const std::string& path, const std::vector<std::string>& args,
                                              std::chrono::milliseconds limit) {
  return runUntil(path, args, Clock::now() + limit);
}

bool startDetached(const std::string& path, const std::vector<std::string>& args) {
  // All three on the null device: a program that outlives the call must not
  // hold on to the caller's pipes.
  FileActions actions;
  actions.nullDevice(STDIN_FILENO, O_RDONLY);
  actions.nullDevice(STDOUT_FILENO, O_WRONLY);
  actions.nullDevice(STDERR_FILENO, O_WRONLY);
  pid_t pid = 0;
  {
    const std::lock_guard lock(spawning);
    if (spawn(&pid, path, actions, true, args) != 0) return false;
  }
  try {
    std::thread(reap, pid).detach();
  } catch (const std::system_error&) {
    // Without a reaper the child stays a zombie until this process ends.
  }
  return true;
}

void exitProcess(int status) {
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace tolvane
