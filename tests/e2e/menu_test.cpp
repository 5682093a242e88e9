// The status item's menu: quit and restart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

class MenuCommand : public ::testing::Test {
 protected:
  // Opens the menu from the status item and clicks the row whose top edge
  // is `rowTop` (rows are 24 px, separators 8 px, from the menu's top).
  void pick(int rowTop) {
    std::string item = test::waitForWindow("Tolvane status item");
    ASSERT_FALSE(item.empty());
    auto g = desk.windowGeometry(item);
    desk.clickAt(g.x + g.width / 2, g.y + g.height / 2);
    std::string menu = test::waitForWindow("Tolvane menu");
    ASSERT_FALSE(menu.empty());
    auto m = desk.windowGeometry(menu);
    desk.clickAt(m.x + m.width / 2, m.y + rowTop + 12);
  }

  static constexpr int kRestartRow = 24 + 8 + 5 * 24 + 8 + 24;
  static constexpr int kQuitRow = kRestartRow + 24 + 24 + 8;

  Desktop desk;
};

TEST_F(MenuCommand, QuitEndsWithStatusZeroAndRemovesThePidFile) {
  pid_t pid = desk.startTolvane();
  pick(kQuitRow);
  auto status = desk.waitExit(pid);
  ASSERT_TRUE(status.has_value()) << desk.log();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_FALSE(std::filesystem::exists(desk.pidPath()));
  EXPECT_EQ(desk.logMessages().back(), "quit from menu");
}

TEST_F(MenuCommand, RestartStartsANewInstanceThroughTheOpener) {
  pid_t pid = desk.startTolvane();
  pick(kRestartRow);
  auto status = desk.waitExit(pid);
  ASSERT_TRUE(status.has_value()) << desk.log();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_NE(desk.log().find(" relaunch\n"), std::string::npos);

  // The new instance writes its own pid and gets as far as the run loop.
  std::string newPid;
  ASSERT_TRUE(eventually([&] {
    newPid = desk.pidInFile();
    return !newPid.empty() && newPid != std::to_string(pid);
  })) << desk.log();
  desk.adopt(std::stoi(newPid));
  ASSERT_TRUE(eventually([&] {
    auto messages = desk.logMessages();
    return std::count(messages.begin(), messages.end(), "running") == 2;
  })) << desk.log();
  EXPECT_NE(desk.log().find("start pid=" + newPid + " "), std::string::npos);
}

}  // namespace
}  // namespace tolvane::e2e
