// Hot keys as passive key grabs on the root window of the shared connection;
// the event loop hands their presses to the application target's handlers.
#include <X11/Xlib.h>

#include <vector>

#include "carbon_types.h"
#include "event_handlers.h"
#include "x11/connection.h"
#include "x11/event_loop.h"
#include "x11/mac_keys.h"

struct OpaqueEventHotKeyRef {
  KeyCode keyCode;
  unsigned int modifiers;  // X modifier mask
  EventHotKeyID id;
};

namespace tolvane::standin::carbon {
namespace {

// The modifiers a hot key names; Caps Lock and Num Lock (Mod2) do not count.
constexpr unsigned int kHotKeyModifiers = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
constexpr unsigned int kIgnoredLocks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

std::vector<OpaqueEventHotKeyRef*> registered;

unsigned int xModifiers(std::uint32_t carbon) {
  unsigned int mask = 0;
  if (carbon & controlKey) mask |= ControlMask;
  if (carbon & optionKey) mask |= Mod1Mask;
  if (carbon & shiftKey) mask |= ShiftMask;
  if (carbon & cmdKey) mask |= Mod4Mask;
  return mask;
}

void onRootKeyPress(XEvent& event) {
  // The press activated a grab that keeps the keyboard until the key is let
  // go; handlers post keys to the focused application, so give it back now.
  XUngrabKeyboard(event.xkey.display, event.xkey.time);
  XFlush(event.xkey.display);
  unsigned int modifiers = event.xkey.state & kHotKeyModifiers;
  for (const OpaqueEventHotKeyRef* hotKey : std::vector(registered)) {
    if (hotKey->keyCode == event.xkey.keycode && hotKey->modifiers == modifiers) deliverHotKeyPress(hotKey->id);
  }
}

// Grabs the key with every combination of the lock modifiers; answers the X
// error of the first failing grab, after undoing the others.
int grab(Display* display, KeyCode keyCode, unsigned int modifiers) {
  Window root = DefaultRootWindow(display);
  x11::ErrorTrap trap(display);
  for (unsigned int locks : kIgnoredLocks)
    XGrabKey(display, keyCode, modifiers | locks, root, False, GrabModeAsync, GrabModeAsync);
  XSync(display, False);
  if (trap.errorCode() != Success) {
    for (unsigned int locks : kIgnoredLocks) XUngrabKey(display, keyCode, modifiers | locks, root);
    XSync(display, False);
  }
  return trap.errorCode();
}

}  // namespace
}  // namespace tolvane::standin::carbon

using namespace tolvane::standin;
using namespace tolvane::standin::carbon;

TOLVANE_STANDIN_API OSStatus RegisterEventHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                 EventHotKeyID hotKeyID, EventTargetRef target, OptionBits,
                                                 EventHotKeyRef* outRef) {
  if (!target) return paramErr;
  Display* display = x11::sharedDisplay();
  if (!display) return eventInternalErr;
  KeyCode key = x11::keyCodeForMacKey(display, keyCode);
  if (key == 0) return paramErr;
  unsigned int mask = xModifiers(modifiers);
  for (const OpaqueEventHotKeyRef* existing : registered)
    if (existing->keyCode == key && existing->modifiers == mask) return eventHotKeyExistsErr;

  int error = grab(display, key, mask);
  if (error == BadAccess) return eventHotKeyExistsErr;
  if (error != Success) return eventInternalErr;
  if (registered.empty()) x11::watchRootKeyPresses(onRootKeyPress);
  registered.push_back(new OpaqueEventHotKeyRef{key, mask, hotKeyID});
  if (outRef) *outRef = registered.back();
  return noErr;
}
