// Synthetic key presses through XTest. The Command flag becomes Control, the
// copy and paste modifier here; modifiers the user holds that the event does
// not carry are lifted around the key and put back after it.
#include <X11/extensions/XTest.h>

#include <vector>

#include "modifier_keys.h"
#include "quartz_types.h"
#include "x11/connection.h"
#include "x11/mac_keys.h"

// The object behind CGEventRef: made by CGEventCreateKeyboardEvent with no flags, changed by
// CGEventSetFlags, read by CGEventPost and deleted by CFRelease.
struct CGEvent {
  CGKeyCode virtualKey;
  bool keyDown;
  CGEventFlags flags;
};

namespace tolvane::standin::quartz {
namespace {

// Indexed by Modifier; the Command slot is left false, so Command folds into Control and any held
// Command keys get lifted. Example: Shift|Command wants Shift and Control, but not Option or
// Command.
std::array<bool, 4> wantedModifiers(CGEventFlags flags) {
  std::array<bool, 4> wanted{};
  wanted[kShift] = flags & kCGEventFlagMaskShift;
  wanted[kControl] = flags & (kCGEventFlagMaskControl | kCGEventFlagMaskCommand);
  wanted[kOption] = flags & kCGEventFlagMaskAlternate;
  return wanted;
}

void post(Display* display, const CGEvent& event) {
  KeyCode key = x11::keyCodeForMacKey(display, event.virtualKey);
  // A Mac key with no X keycode posts nothing.
  if (key == 0) return;
  std::array<bool, 4> wanted = wantedModifiers(event.flags);
  ModifierKeys keys = modifierKeys(display);
  std::vector<KeyCode> lifted, added;
  // An unwanted modifier loses every held key. A wanted one that is not held gets its first mapped
  // key pressed, or goes without when no key maps to it. A wanted one already held is left alone.
  for (int m = 0; m < 4; ++m) {
    if (!wanted[m]) {
      lifted.insert(lifted.end(), keys.held[m].begin(), keys.held[m].end());
    } else if (keys.held[m].empty() && keys.first[m] != 0) {
      added.push_back(keys.first[m]);
    }
  }
  // Changes go in before the key and come out in reverse after it, so the user's held keys end as
  // they began.
  for (KeyCode k : lifted) XTestFakeKeyEvent(display, k, False, CurrentTime);
  for (KeyCode k : added) XTestFakeKeyEvent(display, k, True, CurrentTime);
  XTestFakeKeyEvent(display, key, event.keyDown, CurrentTime);
  for (KeyCode k : added) XTestFakeKeyEvent(display, k, False, CurrentTime);
  for (KeyCode k : lifted) XTestFakeKeyEvent(display, k, True, CurrentTime);
  XSync(display, False);
}

}  // namespace
}  // namespace tolvane::standin::quartz

using namespace tolvane::standin;
using namespace tolvane::standin::quartz;

TOLVANE_STANDIN_API CGEventRef CGEventCreateKeyboardEvent(CGEventSourceRef, CGKeyCode virtualKey, bool keyDown) {
  return new CGEvent{virtualKey, keyDown, 0};
}

TOLVANE_STANDIN_API void CGEventSetFlags(CGEventRef event, CGEventFlags flags) {
  if (event) event->flags = flags;
}

TOLVANE_STANDIN_API void CGEventPost(CGEventTapLocation, CGEventRef event) {
  Display* display = x11::sharedDisplay();
  // With no display or no XTest the event is dropped; either way the caller still owns it.
  if (event && display && hasXTest(display)) post(display, *event);
}

// Keyboard events are the only objects this framework hands out.
TOLVANE_STANDIN_API void CFRelease(CFTypeRef cf) { delete static_cast<const CGEvent*>(cf); }

TOLVANE_STANDIN_API CGEventFlags CGEventSourceFlagsState(CGEventSourceStateID) {
  Display* display = x11::sharedDisplay();
  if (!display) return 0;
  constexpr CGEventFlags kFlags[] = {kCGEventFlagMaskShift, kCGEventFlagMaskControl, kCGEventFlagMaskAlternate,
                                     kCGEventFlagMaskCommand};
  ModifierKeys keys = modifierKeys(display);
  CGEventFlags flags = 0;
  for (int m = 0; m < 4; ++m)
    if (!keys.held[m].empty()) flags |= kFlags[m];
  return flags;
}
