// Restart of a program started through a symbolic link: to its bundle, or to
// its executable from outside any bundle.
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

namespace fs = std::filesystem;

TEST(RestartThroughALink, TheNewInstanceRunsFromTheLinkedBundle) {
  Desktop desk;
  // Three parent_path steps climb from Tolvane.app/Contents/MacOS/Tolvane to the Tolvane.app
  // directory itself.
  const fs::path bundle = fs::path(TOLVANE_EXE).parent_path().parent_path().parent_path();
  const fs::path linked = desk.home() / "Applications/Tolvane.app";
  fs::create_directories(linked.parent_path());
  // The link is to the whole bundle, so the program path below runs through it.
  fs::create_directory_symlink(bundle, linked);
  const std::string program = (linked / "Contents/MacOS/Tolvane").string();

  const pid_t pid = desk.startTolvane(program);
  desk.pickMenuRow(kRestartRow);
  ASSERT_TRUE(desk.waitExit(pid)) << desk.log();
  const pid_t next = desk.waitForRelaunchedInstance(pid);
  ASSERT_GT(next, 0) << desk.log();
  // The new instance must log the linked path as its executable, unresolved.
  EXPECT_NE(desk.log().find("start pid=" + std::to_string(next) + " exe=" + program + "\n"),
            std::string::npos)
      << desk.log();
}

TEST(RestartThroughALink, ToTheExecutableStartsTheBundleItLeadsTo) {
  Desktop desk;
  const fs::path linked = desk.home() / "bin/tolvane";
  fs::create_directories(linked.parent_path());
  // Here the link points at the executable itself, from outside any bundle.
  fs::create_symlink(TOLVANE_EXE, linked);

  const pid_t pid = desk.startTolvane(linked.string());
  desk.pickMenuRow(kRestartRow);
  ASSERT_TRUE(desk.waitExit(pid)) << desk.log();
  const pid_t next = desk.waitForRelaunchedInstance(pid);
  ASSERT_GT(next, 0) << desk.log();
  // canonical resolves every link, so the new instance must log the real executable inside the
  // bundle, not the link it was first started through.
  const std::string bundled = fs::canonical(TOLVANE_EXE).string();
  EXPECT_NE(desk.log().find("start pid=" + std::to_string(next) + " exe=" + bundled + "\n"), std::string::npos)
      << desk.log();
}

}  // namespace
}  // namespace tolvane::e2e
