// The program's log: Library/Logs/Tolvane.log in the home folder, appended
// to, one time-stamped line per message. Standard error goes to it as well.
#pragma once

#include <chrono>
#include <string>

namespace tolvane {

// Opens the log (the Logs folder is never created) and points standard error
// at it. When it cannot be opened, logging stays off and nothing says so.
void openLog();

// Writes one line made from a printf format; callable from any thread. Does
// nothing before openLog has succeeded.
void logf_(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "HH:MM:SS.mmm " in local time, milliseconds truncated.
std::string timePrefix(std::chrono::system_clock::time_point when);

}  // namespace tolvane
