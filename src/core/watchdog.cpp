/*
 * A detached thread waits on a condition variable until arm sets a deadline, then until that
 * deadline passes or changes; on expiry it clears the deadline, sets the flag and runs the action,
 * all under the one mutex.
 */
#include "core/watchdog.h"

#include <thread>
#include <utility>

namespace tolvane {

// The thread is never joined: the watchdog lives as long as the process.
Watchdog::Watchdog(std::function<void()> onExpiry) : onExpiry_(std::move(onExpiry)) {
  std::thread([this] { watch(); }).detach();
}

void Watchdog::arm(Clock::time_point deadline) {
  {
    const std::lock_guard lock(mutex_);
    deadline_ = deadline;
    expired_ = false;
  }
  changed_.notify_one();
}

bool Watchdog::disarm() {
  const std::lock_guard lock(mutex_);
  deadline_.reset();
  return std::exchange(expired_, false);
}

bool Watchdog::expired() const {
  const std::lock_guard lock(mutex_);
  return expired_;
}

void Watchdog::watch() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!deadline_) {
      changed_.wait(lock);
    } else if (Clock::now() < *deadline_) {
      changed_.wait_until(lock, *deadline_);
    } else {
      deadline_.reset();
      expired_ = true;
      // Runs with the mutex held, so disarm blocks until it returns.
      onExpiry_();
    }
  }
}

}  // namespace tolvane
