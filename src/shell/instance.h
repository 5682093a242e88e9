// One instance per user, guarded by a pid file in the user's cache folder.
#pragma once

#include <string>

namespace tolvane {

// Library/Caches/Tolvane.pid in the home folder; without HOME, Tolvane.pid in
// TMPDIR, else in /tmp. Computed afresh on every call.
std::string pidFile();

// Returns once no other instance runs, after writing this process's pid to
// the pid file. When another instance runs, asks the user whether to quit it
// and ends this process with status 0.
void checkRunning();

// Removes the pid file; errors are ignored.
void removePidFile();

}  // namespace tolvane
