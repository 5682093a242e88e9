// How the program's children start: with no blocked signals and default
// dispositions, whatever the calling thread has set up, and on request in a
// session of their own.
#pragma once

#include <spawn.h>

namespace tolvane {

class SpawnAttributes {
 public:
  explicit SpawnAttributes(bool newSession);
  ~SpawnAttributes();
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

}  // namespace tolvane
