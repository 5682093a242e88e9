// The X connection that Carbon, ApplicationServices and AppKit share, and a
// way to learn synchronously whether requests on a connection failed.
#pragma once

#include <X11/Xlib.h>

#define TOLVANE_X11_API __attribute__((visibility("default")))

namespace tolvane::standin::x11 {

// The display named by DISPLAY, opened on first use; null when there is none.
TOLVANE_X11_API Display* sharedDisplay();

// Collects the errors of the requests made on `display` while it lives,
// instead of reporting them. Read `errorCode()` after XSync.
class TOLVANE_X11_API ErrorTrap {
 public:
  explicit ErrorTrap(Display* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // The first error code seen (Success when none); call after XSync.
  int errorCode() const { return error_; }

 private:
  friend int recordError(Display*, XErrorEvent*);
  Display* display_;
  unsigned long firstSerial_;
  int error_ = Success;
  ErrorTrap* outer_;
};

}  // namespace tolvane::standin::x11
