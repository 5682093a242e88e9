// The test program doubles as a stand-in instance of the program, so that the
// single-instance guard sees the same executable in both.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "instance_helper.h"
#include "shell/instance.h"
#include "shell/permission.h"
#include "shell/platform_root_for_tests.h"

// Each mode is recognized only as the sole argument; any other command line runs the tests.
int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == tolvane::test::kIdleInstance) {
    for (;;) pause();
  }
  if (argc == 2 && std::string_view(argv[1]) == tolvane::test::kInstanceBecomingOther) {
    // execv in the handler turns the process into sleep under the same pid. The instance test uses
    // this to change a stored instance into another program.
    signal(SIGUSR1, [](int) {
      static char sleep[] = "/bin/sleep";
      static char forever[] = "600";
      static char* const sleepArgv[] = {sleep, forever, nullptr};
      execv(sleep, sleepArgv);
    });
    for (;;) pause();
  }
  if (argc == 2 && std::string_view(argv[1]) == tolvane::test::kPrintBundlePath) {
    std::fputs(tolvane::bundlePath().c_str(), stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == tolvane::test::kStartingInstance) {
    const char* root = std::getenv(tolvane::test::kRootVariable);
    // A spawned process does not share the test's in-memory root, so the root is read from the
    // environment.
    tolvane::setPlatformRootForTests(root != nullptr ? root : "");
    tolvane::checkRunning();
    // Stays alive after checkRunning returns, so its pid is still a running instance for later
    // starts.
    for (;;) pause();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
