#include "shell/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

std::string runForOutput(const std::string& path, const std::vector<std::string>& args) {
  std::unique_lock lock(spawning);
  int out[2];
  if (!closeOnExecPipe(out)) return {};
  FileActions actions;
  actions.nullDevice(STDIN_FILENO, O_RDONLY);
  actions.dup(out[1], STDOUT_FILENO);
  actions.nullDevice(STDERR_FILENO, O_WRONLY);
  pid_t pid = 0;
  int failed = spawn(&pid, path, actions, false, args);
  lock.unlock();
  close(out[1]);
  std::string output;
  if (failed == 0) {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    reap(pid);
  }
  close(out[0]);
  return std::string(trimSpace(output));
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
