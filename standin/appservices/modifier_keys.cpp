/*
 * Reads the server's key state and modifier map to find, for each of the four modifiers, which of
 * its keys are down and the first key mapped to it, and asks once per process whether the server
 * has XTest.
 */
#include "modifier_keys.h"

#include <X11/extensions/XTest.h>

#include <mutex>

namespace tolvane::standin::quartz {

ModifierKeys modifierKeys(Display* display) {
  ModifierKeys keys;
  char down[32];
  XQueryKeymap(display, down);
  XModifierKeymap* map = XGetModifierMapping(display);
  for (int m = 0; m < 4; ++m) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      KeyCode key = map->modifiermap[kModifierRows[m] * map->max_keypermod + i];
      if (key == 0) continue;
      if (keys.first[m] == 0) keys.first[m] = key;
      if (down[key / 8] & (1 << (key % 8))) keys.held[m].push_back(key);
    }
  }
  XFreeModifiermap(map);
  return keys;
}

bool hasXTest(Display* display) {
  static std::once_flag asked;
  static bool present = false;
  std::call_once(asked, [display] {
    int event, error, major, minor;
    // Only the first call's display is asked.
    present = display && XTestQueryExtension(display, &event, &error, &major, &minor);
  });
  return present;
}

}  // namespace tolvane::standin::quartz
