// Runs part of a test in a forked child, for code that ends the process or
// changes process-wide state (standard error, the log) for good.
#pragma once

#include <functional>

namespace tolvane::test {

// The exit status a child gets when `body` returns instead of ending it.
inline constexpr int kBodyReturned = 99;

// Runs `body` in a child process and waits for it; returns the raw wait status.
int runInChild(const std::function<void()>& body);

}  // namespace tolvane::test
