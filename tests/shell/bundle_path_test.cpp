#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "instance_helper.h"
#include "shell/proc_info.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// The program started by a relative path through a link in a bundle of its
// own: the bundle is that path's, made absolute, with the link kept.
TEST(BundlePath, IsThreeStepsUpFromThePathTheProgramWasStartedBy) {
  test::TempDir dir;
  const fs::path macos = dir / "Apps/Tolvane.app/Contents/MacOS";
  fs::create_directories(macos);
  fs::create_symlink(executablePath(getpid()), macos / "Tolvane");
  const fs::path out = dir / "out";

  int status = test::runInChild([&] {
    if (chdir(dir.path().c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout)) return;
    execl("./Apps/Tolvane.app/Contents/MacOS/Tolvane", "Tolvane", test::kPrintBundlePath,
          static_cast<char*>(nullptr));
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(test::readFile(out), (dir / "Apps/Tolvane.app").string());
}

}  // namespace
}  // namespace tolvane
