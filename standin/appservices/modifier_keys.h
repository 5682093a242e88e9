// The modifier keys held down right now, as the X server sees them.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <vector>

namespace tolvane::standin::quartz {

// The modifiers the Quartz flags speak of, by their X modifier map rows.
enum Modifier { kShift, kControl, kOption, kCommand };
constexpr std::array<int, 4> kModifierRows = {ShiftMapIndex, ControlMapIndex, Mod1MapIndex, Mod4MapIndex};

struct ModifierKeys {
  std::array<std::vector<KeyCode>, 4> held;  // the keys of each modifier that are down
  std::array<KeyCode, 4> first{};            // a key that produces each modifier; 0 when none
};

ModifierKeys modifierKeys(Display* display);

// Whether the server takes synthetic input; asked once.
bool hasXTest(Display* display);

}  // namespace tolvane::standin::quartz
