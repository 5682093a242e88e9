// The status item and its menu: the shortcuts as greyed lines, and the four
// commands (Accessibility settings, restart, product page, quit).
#pragma once

namespace tolvane {

// Registers TVMenuTarget and builds the menu and the status item. A class
// that cannot be registered is logged and leaves the program without them.
void setupMenu();

}  // namespace tolvane
