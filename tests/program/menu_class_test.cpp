// A menu target class that cannot be registered leaves the program without a
// menu: logged, and nothing of the status bar is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "shell/frameworks.h"
#include "shell/log.h"
#include "shell/menu.h"
#include "shell/objc.h"
#include "shell/platform_path.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

TEST(MenuSetup, TakenClassNameIsLoggedAndNoStatusItemIsMade) {
  test::TempDir home;
  std::filesystem::create_directories(home / "Library/Logs");

  int status = test::runInChild([&] {
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("DISPLAY");  // the status bar would need one: it must not be reached
    openLog();
    openObjcRuntime();
    load(platformPath("/System/Library/Frameworks/AppKit.framework/AppKit"));
    registerClassPair(allocateClassPair(objcClass("NSObject"), "TVMenuTarget"));
    setupMenu();
  });

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned);
  const std::string log = test::readFile(home / "Library/Logs/Tolvane.log");
  EXPECT_NE(log.find(" menu class: "), std::string::npos) << log;
  EXPECT_EQ(log.find("menu bar item ready"), std::string::npos) << log;
}

}  // namespace
}  // namespace tolvane
