// A private X server for one test, on a display number the server picks
// itself, and the xdotool steps that drive windows on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace tolvane::test {

class Xvfb {
 public:
  // Starts the server and sets DISPLAY for this process and its children.
  Xvfb();
  // Stops the server; clients still connected to it end with it.
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The id of a visible window whose title is exactly `title`, waiting up to
// `patience` for it to appear; empty when none did.
std::string waitForWindow(const std::string& title,
                          std::chrono::seconds patience = std::chrono::seconds(30));

// Waits up to `patience` until no visible window has the title `title`, so a
// window that is closing is not mistaken for the next one; false if one stays.
bool waitForNoWindow(const std::string& title,
                     std::chrono::seconds patience = std::chrono::seconds(30));

// Focuses the window and types the key names given (xdotool syntax).
void pressKeys(const std::string& window, const std::string& keys);

// Types `keys` into the window titled `title` until it closes: a window that
// has only just been mapped may not take keys yet. False if it stays open.
bool answerWindow(const std::string& window, const std::string& title, const std::string& keys);

}  // namespace tolvane::test
