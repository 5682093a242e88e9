// The program's start: what runs before the start-up sequence, the sequence
// itself with its failure guard, and the text of the start-up dialog.
#pragma once

#include <string>
#include <vector>

namespace tolvane {

// Before the sequence: the hot-key labels from the catalogue, then the
// Objective-C runtime.
void init();

// Log, single instance, frameworks, engine, menu, hot keys, trust, dialog,
// run loop. Never returns: every way out ends the process.
[[noreturn]] void startUp();

// The start-up dialog's message: the ready text, the five labels, the
// shortcuts held by other programs, the missing permission, the menu hint.
std::string startupDialogText(const std::vector<std::string>& unavailable, bool trusted);

}  // namespace tolvane
