/*
 * Forks and runs body in the child, exiting with kBodyReturned if body returns. The parent waits,
 * retrying on EINTR, and returns the raw status, or -1 if fork failed.
 */
#include "support/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tolvane::test {

int runInChild(const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(kBodyReturned);
  }
  int status = -1;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace tolvane::test
