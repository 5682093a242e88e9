#include "connection.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace tolvane::standin::x11 {
namespace {

std::mutex& trapLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
// The innermost trap of each display.
std::unordered_map<Display*, ErrorTrap*>& traps() {
  static auto* table = new std::unordered_map<Display*, ErrorTrap*>;
  return *table;
}

}  // namespace

// One handler for the process: a trapped error is recorded; any other is
// reported but not fatal, since Xlib's default would end the program.
int recordError(Display* display, XErrorEvent* event) {
  {
    std::lock_guard guard(trapLock());
    auto found = traps().find(display);
    if (found != traps().end() && event->serial >= found->second->firstSerial_) {
      if (found->second->error_ == Success) found->second->error_ = event->error_code;
      return 0;
    }
  }
  char text[256];
  XGetErrorText(display, event->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d)\n", text, event->request_code, event->minor_code);
  return 0;
}

namespace {

// Several threads use Xlib (the pasteboard serves from its own thread), so
// thread support must be on before any other Xlib call in the process.
__attribute__((constructor)) void prepareXlib() {
  XInitThreads();
  XSetErrorHandler(recordError);
}

}  // namespace

Display* sharedDisplay() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), firstSerial_(NextRequest(display)) {
  std::lock_guard guard(trapLock());
  ErrorTrap*& innermost = traps()[display];
  outer_ = innermost;
  innermost = this;
}

ErrorTrap::~ErrorTrap() {
  std::lock_guard guard(trapLock());
  if (outer_)
    traps()[display_] = outer_;
  else
    traps().erase(display_);
}

}  // namespace tolvane::standin::x11
