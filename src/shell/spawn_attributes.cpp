// POSIX_SPAWN_SETSID is in macOS since 10.15; glibc has it too but shows it
// only with its GNU extensions, so on Linux this file alone asks for them.
#if defined(__linux__) && !defined(_GNU_SOURCE)
#define _GNU_SOURCE
#endif

#include "shell/spawn_attributes.h"

#include <signal.h>

namespace tolvane {

SpawnAttributes::SpawnAttributes(bool newSession) {
  posix_spawnattr_init(&attr_);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr_, &none);
  posix_spawnattr_setsigdefault(&attr_, &all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (newSession) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attr_, flags);
}

SpawnAttributes::~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }

}  // namespace tolvane
