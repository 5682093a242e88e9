// Unexpected failures on the main thread: their text, and the one way they
// end the program (logged, a caution dialog, exit status 1).
#pragma once

#include <exception>
#include <string>

namespace tolvane {

// The plain text of a caught failure: an exception's message.
std::string describeFailure(std::exception_ptr failure);

// Logs "panic: …" and ends through the fatal dialog "Tolvane stopped: …".
[[noreturn]] void stopOnFailure(std::exception_ptr failure);

// Runs `body` and stops the program on anything it throws. Entries the
// platform calls go through here, so no failure unwinds through its frames.
template <class F>
void guarded(F&& body) noexcept {
  try {
    body();
  } catch (...) {
    stopOnFailure(std::current_exception());
  }
}

}  // namespace tolvane
