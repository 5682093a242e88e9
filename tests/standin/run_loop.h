// Runs the application's event loop on the calling (main) thread until a
// handler stops it, or until `limit` so that a lost event fails the test
// instead of hanging it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "frameworks.h"

namespace tolvane::test {

inline void runApplicationFor(std::chrono::milliseconds limit) {
  Frameworks& fw = frameworks();
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::thread watchdog([&] {
    std::unique_lock guard(lock);
    if (!ended.wait_for(guard, limit, [&] { return done; })) fw.stopEventLoop();
  });
  fw.runApplication();
  {
    std::lock_guard guard(lock);
    done = true;
  }
  ended.notify_all();
  watchdog.join();
}

}  // namespace tolvane::test
