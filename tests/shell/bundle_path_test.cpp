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

// The program started through a link to its executable from outside any
// bundle (~/bin/tolvane): the bundle is the one the link leads to.
TEST(BundlePath, ThroughALinkFromOutsideABundleIsTheBundleTheLinkLeadsTo) {
  test::TempDir dir;
  const fs::path macos = dir / "Apps/Tolvane.app/Contents/MacOS";
  fs::create_directories(macos);
  fs::copy_file(executablePath(getpid()), macos / "Tolvane");
  fs::create_directories(dir / "home/bin");
  fs::create_symlink(macos / "Tolvane", dir / "home/bin/tolvane");
  const fs::path out = dir / "out";

  for (const char* started : {"home/bin/tolvane", "./home/bin/tolvane"}) {
    const fs::path program = started[0] == '.' ? fs::path(started) : dir / started;
    int status = test::runInChild([&] {
      if (chdir(dir.path().c_str()) != 0 || !std::freopen(out.c_str(), "w", stdout)) return;
      execl(program.c_str(), "tolvane", test::kPrintBundlePath, static_cast<char*>(nullptr));
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << started;
    EXPECT_EQ(test::readFile(out), fs::canonical(dir / "Apps/Tolvane.app").string()) << started;
  }
}

}  // namespace
}  // namespace tolvane
