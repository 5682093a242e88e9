// A timer for calls that must not run past a deadline: one thread of its own,
// armed at the start of a call and disarmed at its end, that runs an action
// once if the deadline passes first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace tolvane {

class Watchdog {
 public:
  using Clock = std::chrono::steady_clock;

  // `onExpiry` runs on the watchdog's thread, never after disarm() returned.
  explicit Watchdog(std::function<void()> onExpiry);
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void arm(Clock::time_point deadline);
  // True when the deadline passed before this call.
  bool disarm();
  // True once the armed deadline has passed; false again after disarm().
  bool expired() const;

 private:
  void watch();

  std::function<void()> onExpiry_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Clock::time_point> deadline_;
  bool expired_ = false;
};

}  // namespace tolvane
