// Another X client that holds a global shortcut: grabs the key named by its
// first argument with Control+Shift (or Control+Alt with "alt") on the root
// window, says "grabbed" and keeps the grab until it is killed.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  KeyCode key = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
  unsigned modifiers = ControlMask | (argc > 2 && std::strcmp(argv[2], "alt") == 0 ? Mod1Mask : ShiftMask);
  XGrabKey(display, key, modifiers, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  std::puts("grabbed");
  std::fflush(stdout);
  for (XEvent event;;) XNextEvent(display, &event);
}
