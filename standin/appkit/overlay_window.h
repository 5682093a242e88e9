// An override-redirect window on the shared connection (no window manager
// places or decorates it) with an Xft canvas; the event loop hands its
// events to a handler for as long as it exists.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include "x11/event_loop.h"

namespace tolvane::standin::appkit {

class OverlayWindow {
 public:
  struct Names {
    const char* title;      // WM_NAME
    const char* className;  // WM_CLASS, whose instance name is "Tolvane"
  };

  OverlayWindow(Display* display, Names names, long eventMask, XRectangle area, x11::EventHandler handler);
  ~OverlayWindow();
  OverlayWindow(const OverlayWindow&) = delete;
  OverlayWindow& operator=(const OverlayWindow&) = delete;

  Window id() const { return window_; }
  XftDraw* canvas() const { return canvas_; }

 private:
  Display* display_;
  Window window_;
  XftDraw* canvas_;
};

}  // namespace tolvane::standin::appkit
