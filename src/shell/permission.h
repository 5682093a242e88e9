// What the program does about the Accessibility permission after start: the
// permission dialog, the watcher that notices a grant, and the restart.
#pragma once

#include <string>

namespace tolvane {

// The System Settings pane that lists the programs trusted for Accessibility.
inline constexpr const char* kAccessibilitySettings =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

// Shows the permission dialog in the background unless one is already up.
void askPermission();

// Starts the background watcher: a test every 2 s, at most 600 tests.
void watchPermission();

// Removes the pid file, opens the bundle again as a new instance, waits
// 300 ms and exits with status 0; from whichever thread calls it.
[[noreturn]] void relaunch();

// The application bundle: three lexical steps up from the executable as
// started, or, when that is no folder named *.app, from the executable with
// its links resolved.
std::string bundlePath();

}  // namespace tolvane
