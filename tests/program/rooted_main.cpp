// The program over a platform root named by its first argument, so a test can
// start it on a root that lacks a framework or one of its functions.
#include "shell/platform_root_for_tests.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (argc > 1) tolvane::setPlatformRootForTests(argv[1]);
  tolvane::init();
  tolvane::startUp();
}
