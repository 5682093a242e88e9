// The application target's handlers for the hot-key-pressed event.
#pragma once

#include "carbon_types.h"

namespace tolvane::standin::carbon {

// Runs the installed hot-key handlers, newest first, as the platform does,
// until one handles the event.
void deliverHotKeyPress(EventHotKeyID hotKey);

}  // namespace tolvane::standin::carbon
