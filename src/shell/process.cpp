#include "shell/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "common/trim.h"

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

// Children start with no blocked signals and default dispositions, whatever
// the calling thread has set up.
class SpawnAttributes {
 public:
  explicit SpawnAttributes(short extraFlags) {
    posix_spawnattr_init(&attr_);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extraFlags);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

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

void reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string runForOutput(const std::string& path, const std::vector<std::string>& args) {
  // Close-on-exec, so no other child started meanwhile keeps the write end
  // open and holds back the end of this output.
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  FileActions actions;
  actions.nullDevice(STDIN_FILENO, O_RDONLY);
  actions.dup(out[1], STDOUT_FILENO);
  actions.nullDevice(STDERR_FILENO, O_WRONLY);
  SpawnAttributes attributes(0);
  std::vector<char*> argv = argvOf(path, args);
  pid_t pid = 0;
  int failed = posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), environ);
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
  SpawnAttributes attributes(POSIX_SPAWN_SETSID);
  std::vector<char*> argv = argvOf(path, args);
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), environ) != 0) {
    return false;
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
