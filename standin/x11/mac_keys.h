// macOS virtual key codes are key positions of the US keyboard; here they
// become the X key code of the key with the same US symbol.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "connection.h"

namespace tolvane::standin::x11 {

// The X key code for a macOS virtual key code; 0 when the key is unknown.
TOLVANE_X11_API KeyCode keyCodeForMacKey(Display* display, std::uint32_t macKey);

}  // namespace tolvane::standin::x11
