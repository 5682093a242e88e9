// The status item's menu: quit and restart.
#include <gtest/gtest.h>
#include <sys/wait.h>


#include "desktop.h"

namespace tolvane::e2e {
namespace {

class MenuCommand : public ::testing::Test {
 protected:
  // Starts the program and picks the row; the program must end with status 0.
  pid_t pickEndsTheProgram(int rowTop) {
    pid_t pid = desk.startTolvane();
    desk.pickMenuRow(rowTop);
    auto status = desk.waitExit(pid);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << desk.log();
    return pid;
  }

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
