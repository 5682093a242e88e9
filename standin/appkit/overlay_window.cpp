/*
 * Builds and tears down an override-redirect window: the constructor creates it on the root window
 * with the given event mask, names it, gives it an Xft canvas and registers its handler with the
 * event loop; the destructor undoes these steps in reverse order.
 */
#include "overlay_window.h"

#include <X11/Xutil.h>

namespace tolvane::standin::appkit {

OverlayWindow::OverlayWindow(Display* display, Names names, long eventMask, XRectangle area,
                             x11::EventHandler handler)
    : display_(display) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = eventMask;
  int screen = DefaultScreen(display_);
  window_ = XCreateWindow(display_, DefaultRootWindow(display_), area.x, area.y, area.width, area.height, 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
  XStoreName(display_, window_, names.title);
  // XClassHint takes non-const char pointers; the strings are only read.
  XClassHint hint{const_cast<char*>("Tolvane"), const_cast<char*>(names.className)};
  XSetClassHint(display_, window_, &hint);
  canvas_ = XftDrawCreate(display_, window_, DefaultVisual(display_, screen), DefaultColormap(display_, screen));
  x11::watchWindow(window_, std::move(handler));
}

OverlayWindow::~OverlayWindow() {
  // Forgotten first, so the event loop hands nothing to the handler while the window is being
  // destroyed.
  x11::forgetWindow(window_);
  XftDrawDestroy(canvas_);
  XDestroyWindow(display_, window_);
  XFlush(display_);
}

}  // namespace tolvane::standin::appkit
