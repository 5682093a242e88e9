// Calls only glibc's GNU extensions offer; the POSIX-only check must refuse it.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

int main() {
  int fds[2];
  short flags = POSIX_SPAWN_SETSID;
  return pipe2(fds, O_CLOEXEC) + flags;
}
