// Reads the CLIPBOARD selection as UTF-8 text over a connection of its own,
// so that a read never disturbs the event loop's queue.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tolvane::standin::appkit {

class SelectionReader {
 public:
  // Null when there is no display.
  static std::unique_ptr<SelectionReader> open();
  ~SelectionReader();

  // The clipboard's text; none when it has no owner, the owner offers no
  // UTF-8 text, or it does not answer in time.
  std::optional<std::string> clipboardText();

 private:
  using Clock = std::chrono::steady_clock;

  explicit SelectionReader(Display* display);
  bool nextEvent(XEvent& event, Clock::time_point deadline);
  bool waitForChunk(Clock::time_point deadline);

  std::mutex lock_;
  Display* display_;
  Window window_;
  Atom clipboard_, utf8_, incr_, property_;
};

}  // namespace tolvane::standin::appkit
