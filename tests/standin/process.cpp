/*
 * Starts test children with fork and execvp, with an optional file on standard output and an
 * optional text on standard input. They are reaped by polling waitpid against a deadline. A
 * Process holds its pid until wait or stop reaps it; stop sends SIGTERM, then SIGKILL after 5 s.
 * output reads a child's standard output through a non-blocking pipe until EOF or the deadline.
 * eventually polls a condition every 20 ms.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace tolvane::test {
namespace {

// Builds everything before fork: the child may only call async-signal-safe
// functions.
pid_t spawn(const std::vector<std::string>& argv, int stdinFd, int stdoutFd) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // Whatever happens to the test, its children end with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A descriptor of -1 leaves that stream as inherited from the test.
    if (stdinFd >= 0) dup2(stdinFd, 0);
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    execvp(args[0], args.data());
    // Reached only if execvp failed; 127 is the status a shell uses for a command it cannot run.
    _exit(127);
  }
  return pid;
}

int waitFor(pid_t pid, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(10ms);
  }
  // Exit code for a normal exit, else 128 plus the signal, so a SIGTERM ending reads as 143.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Process::Process(std::vector<std::string> argv, std::string stdoutPath, std::string stdinText) {
  int in[2] = {-1, -1};
  // The pipe exists only for non-empty text. O_CLOEXEC drops the original ends at exec, so the
  // child keeps only its dup2 copy on 0 and sees EOF once the parent closes the write end.
  if (!stdinText.empty() && pipe2(in, O_CLOEXEC) != 0) in[0] = in[1] = -1;
  // With an empty path the child writes to this process's standard output.
  int out = stdoutPath.empty() ? -1 : open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_ = spawn(argv, in[0], out);
  if (out >= 0) close(out);
  if (in[0] >= 0) {
    close(in[0]);
    // Short writes resume from `done`; an error stops writing. The write end is then closed so the
    // child sees end of input.
    for (size_t done = 0; done < stdinText.size();) {
      ssize_t n = write(in[1], stdinText.data() + done, stdinText.size() - done);
      if (n <= 0) break;
      done += n;
    }
    close(in[1]);
  }
}

Process::~Process() { stop(); }

int Process::wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  int status = waitFor(pid_, limit);
  // Only a reaped child clears pid_; after a timeout pid_ stays set, so the destructor's stop
  // still ends it.
  if (status != -1) pid_ = -1;
  return status;
}

void Process::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (waitFor(pid_, 5s) == -1) {
    kill(pid_, SIGKILL);
    waitFor(pid_, 5s);
  }
  pid_ = -1;
}

std::string output(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  pid_t pid = spawn(argv, -1, out[1]);
  // Closing the parent's write end lets read return 0 once the child and its inheritors exit.
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  std::string text;
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    char buffer[65536];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, n);
    } else if (n == 0) {
      break;
    } else if (std::chrono::steady_clock::now() > deadline) {
      text.clear();
      break;
    } else {
      std::this_thread::sleep_for(5ms);
    }
  }
  close(out[0]);
  // The reap may take the time left plus 1 s; for example, EOF with 3 s left allows 4 s. A nonzero
  // status or a timeout kills the child and returns "".
  if (waitFor(pid, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()) + 1s) != 0) {
    kill(pid, SIGKILL);
    waitFor(pid, 5s);
    return {};
  }
  return text;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

}  // namespace tolvane::test
