// Instances of the program played by the test program itself (see main.cpp).
#pragma once

#include <sys/types.h>

#include <string>

namespace tolvane::test {

// Runs idle until killed.
inline constexpr const char* kIdleInstance = "--idle-instance";
// Runs the single-instance guard with the platform root named by
// kRootVariable, then idles until killed.
inline constexpr const char* kStartingInstance = "--starting-instance";
inline constexpr const char* kRootVariable = "TOLVANE_TEST_PLATFORM_ROOT";
// Runs idle until SIGUSR1, then becomes another program (sleep) under the
// same pid.
inline constexpr const char* kInstanceBecomingOther = "--instance-becoming-other";

// Prints bundlePath() and exits.
inline constexpr const char* kPrintBundlePath = "--print-bundle-path";

// Starts this test program, or a copy of it at `program`, with `mode`; the
// caller reaps it.
pid_t startInstance(const char* mode, std::string program = {});

}  // namespace tolvane::test
