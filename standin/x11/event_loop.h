// The application's event loop over the shared connection: it hands each
// event to whoever watches its window, and grabbed key presses on the root
// window to the key watcher.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "connection.h"

namespace tolvane::standin::x11 {

using EventHandler = std::function<void(XEvent&)>;

// Events reported to `window` go to `handler`, on the loop's thread.
TOLVANE_X11_API void watchWindow(Window window, EventHandler handler);
TOLVANE_X11_API void forgetWindow(Window window);

// Key presses reported to the root window (the grabbed hot keys).
TOLVANE_X11_API void watchRootKeyPresses(EventHandler handler);

// Runs `handle`, the handling of one event, inside whatever the application
// keeps around each event.
using EventScope = std::function<void(const std::function<void()>& handle)>;

// Dispatches events on the calling thread until stopEventLoop, each inside
// `eachEvent`; returns at once when there is no display.
TOLVANE_X11_API void runEventLoop(const EventScope& eachEvent);

// Makes runEventLoop return after the event it is handling; callable from
// any thread and from inside a handler.
TOLVANE_X11_API void stopEventLoop();

}  // namespace tolvane::standin::x11

// The same stop for tests, which reach the library through the loader.
extern "C" TOLVANE_X11_API void tolvane_standin_stopEventLoop();
