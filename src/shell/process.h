// Starting other programs and ending this one. Programs are started by path
// with an argument list and never through a shell, so no argument can change
// what runs.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// Runs the program at `path` with `args` (argv[1] onwards) and waits for it.
// Standard input is the null device and standard error is discarded. Returns
// its standard output with surrounding white space removed; the exit status is
// not looked at, and a program that cannot start gives the empty text.
std::string runForOutput(const std::string& path, const std::vector<std::string>& args);

// As runForOutput, but a program still running `limit` after the call is
// killed and reaped, and gives nullopt.
std::optional<std::string> runForOutputWithin(const std::string& path, const std::vector<std::string>& args,
                                              std::chrono::milliseconds limit);

// Starts the program at `path` with `args` in a session of its own and returns
// at once, with its standard streams on the null device. False when it cannot
// start. The child is reaped in the background.
bool startDetached(const std::string& path, const std::vector<std::string>& args);

// Flushes the standard streams and ends the process with `status` at once.
// Every exit of the program goes through here: the script engine must not see
// its static destructors run while its context is alive.
[[noreturn]] void exitProcess(int status);

}  // namespace tolvane
