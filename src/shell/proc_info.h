// What the system reports about a process's program.
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvane {

// The path of the executable that process `pid` was started from, also after
// the file there has been replaced; empty when the system does not tell (no
// such process, or one of another user).
std::string executablePath(pid_t pid);

// The first element of this process's argument vector; empty when there is none.
std::string invocationPath();

}  // namespace tolvane
