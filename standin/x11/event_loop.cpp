/*
 * Keeps one process-wide table of window handlers plus a single root-key handler under one mutex,
 * and a non-blocking pipe that wakes the loop. runEventLoop takes queued Xlib events first, looks
 * up each one's handler and runs it inside the caller's scope; it polls the connection and the
 * pipe only when the queue is empty. stopEventLoop sets a flag and writes a byte to the pipe, so a
 * blocked poll returns and the loop sees the flag.
 */
#include "event_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace tolvane::standin::x11 {
namespace {

struct Watchers {
  std::mutex lock;
  std::unordered_map<Window, EventHandler> windows;
  EventHandler rootKeys;
};

Watchers& watchers() {
  static auto* all = new Watchers;
  return *all;
}

// A pipe whose read end wakes the loop when a stop is asked from elsewhere.
struct Wakeup {
  int fds[2] = {-1, -1};
  Wakeup() {
    // If the pipe cannot be made, both ends stay -1, stopEventLoop skips the write, and a stop is
    // noticed only when an X event next arrives.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) fds[0] = fds[1] = -1;
  }
};

Wakeup& wakeup() {
  static auto* pipe = new Wakeup;
  return *pipe;
}

std::atomic<bool> stopRequested{false};

EventHandler handlerFor(const XEvent& event, Window root) {
  std::lock_guard guard(watchers().lock);
  if ((event.type == KeyPress || event.type == KeyRelease) && event.xkey.window == root) {
    return event.type == KeyPress ? watchers().rootKeys : EventHandler{};
  }
  auto found = watchers().windows.find(event.xany.window);
  return found == watchers().windows.end() ? EventHandler{} : found->second;
}

void drainWakeup() {
  char bytes[64];
  while (read(wakeup().fds[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void watchWindow(Window window, EventHandler handler) {
  std::lock_guard guard(watchers().lock);
  watchers().windows[window] = std::move(handler);
}

void forgetWindow(Window window) {
  std::lock_guard guard(watchers().lock);
  watchers().windows.erase(window);
}

void watchRootKeyPresses(EventHandler handler) {
  std::lock_guard guard(watchers().lock);
  watchers().rootKeys = std::move(handler);
}

void runEventLoop(const EventScope& eachEvent) {
  Display* display = sharedDisplay();
  if (!display) return;
  Window root = DefaultRootWindow(display);
  // exchange(false) consumes the request, so a stop asked before the loop starts makes it return
  // at once and a later call starts fresh.
  while (!stopRequested.exchange(false)) {
    // Xlib may already hold read events in its queue, which poll on the socket would not report,
    // so the queue is emptied before blocking.
    if (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // The handler is copied out so that it may change the watchers.
      if (EventHandler handler = handlerFor(event, root)) eachEvent([&] { handler(event); });
      continue;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeup().fds[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (fds[1].revents & POLLIN) drainWakeup();
  }
}

void stopEventLoop() {
  stopRequested = true;
  if (wakeup().fds[1] >= 0) {
    [[maybe_unused]] ssize_t written = write(wakeup().fds[1], "s", 1);
  }
}

}  // namespace tolvane::standin::x11

extern "C" void tolvane_standin_stopEventLoop() { tolvane::standin::x11::stopEventLoop(); }
