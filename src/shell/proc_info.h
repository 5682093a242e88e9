// What the system reports about a process's program.
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvane {

// The path of the executable that process `pid` was started from, also after
// the file there has been replaced; empty when the system does not tell (no
// such process, or one of another user).
std::string executablePath(pid_t pid);

// The path this process's executable was started by, as the system reports
// it, with no symbolic link resolved; a relative one is made absolute against
// the working directory at start. Empty when the system does not tell.
std::string launchPath();

// The path of this process's executable with every symbolic link resolved;
// empty when the system does not tell.
std::string resolvedLaunchPath();

// The first element of this process's argument vector; empty when there is none.
std::string invocationPath();

}  // namespace tolvane
