// Dialogs and notifications: short AppleScript texts run by the system script
// runner in a process of its own.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Runs `script` with the script runner and waits for it. Returns what it
// printed, trimmed; empty when it fails, is cancelled or cannot start.
std::string osascript(std::string_view script);

// The AppleScript string literal that denotes `text`. Every text made at run
// time enters a script only through here.
std::string q(std::string_view text);

// Shows a notification titled "Tolvane" from a background task; returns at once.
void notify(std::string_view message);

// Logs the message, shows it in a caution dialog, waits for the dialog to
// close and ends the process with status 1. The pid file stays.
[[noreturn]] void fatal(std::string_view message);

}  // namespace tolvane
