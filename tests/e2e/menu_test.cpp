// The status item's menu: quit and restart.
#include <gtest/gtest.h>
#include <sys/wait.h>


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

  // Starts the program and picks the row; the program must end with status 0.
  pid_t pickEndsTheProgram(int rowTop) {
    pid_t pid = desk.startTolvane();
    pick(rowTop);
    auto status = desk.waitExit(pid);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << desk.log();
    return pid;
  }

  static constexpr int kRestartRow = 24 + 8 + 5 * 24 + 8 + 24;
  static constexpr int kQuitRow = kRestartRow + 24 + 24 + 8;

  Desktop desk;
};

TEST_F(MenuCommand, QuitEndsWithStatusZeroAndRemovesThePidFile) {
  pickEndsTheProgram(kQuitRow);
  EXPECT_FALSE(std::filesystem::exists(desk.pidPath()));
  EXPECT_EQ(desk.logMessages().back(), "quit from menu");
}

TEST_F(MenuCommand, RestartStartsANewInstanceThroughTheOpener) {
  const pid_t pid = pickEndsTheProgram(kRestartRow);
  EXPECT_NE(desk.log().find(" relaunch\n"), std::string::npos);

  EXPECT_GT(desk.waitForRelaunchedInstance(pid), 0) << desk.log();
}

}  // namespace
}  // namespace tolvane::e2e
