// Starting, a second start, the status menu's quit and restart, and the
// Accessibility permission flow, on a real X desktop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <regex>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

// Reads the first whitespace-separated token of the file, so a missing or empty file gives an
// empty string; callers compare it with a pid written in decimal.
std::string readPid(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string pid;
  in >> pid;
  return pid;
}

// Each of the first thirteen log messages must fully match its entry as a regular expression, in
// this order; later messages are not checked. Only the first entry needs regex syntax, with ".*"
// standing for the executable's directory.
TEST(Start, LogsEveryStepInOrder) {
  Desktop desk;
  const pid_t pid = desk.startTolvane();
  const std::vector<std::string> want = {
      "start pid=" + std::to_string(pid) + " exe=.*/Tolvane",
      "single-instance ok",
      "frameworks loaded",
      "engine ready",
      "menu bar item ready",
      "InstallEventHandler=0",
      "RegisterEventHotKey swap = 0",
      "RegisterEventHotKey romanize = 0",
      "RegisterEventHotKey braille = 0",
      "RegisterEventHotKey morse = 0",
      "RegisterEventHotKey translate = 0",
      "accessibility trusted=true",
      "running",
  };
  const auto got = desk.logMessages();
  // Asserting here keeps the loop below from indexing past the end of `got` when start-up stopped
  // early.
  ASSERT_GE(got.size(), want.size()) << desk.log();
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_TRUE(std::regex_match(got[i], std::regex(want[i]))) << "line " << i + 1 << ": " << got[i];
  }
  // The pid file must name the same process that startTolvane returned.
  EXPECT_EQ(readPid(desk.pidPath()), std::to_string(pid));
}

// Each test starts one instance, then a second from the same executable, which must show exactly
// one dialog saying the first is already running.
class SecondStart : public ::testing::Test {
 protected:
  // Starts a second instance and answers its dialog with `key`.
  void answerSecondStart(const std::string& key) {
    first = desk.startTolvane();
    pid_t second = desk.spawn({TOLVANE_EXE});
    std::string dialog = desk.waitForWindow("Tolvane");
    ASSERT_FALSE(dialog.empty());
    auto texts = desk.dialogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Tolvane is already running."), std::string::npos) << texts[0];
    // Whatever key answers the dialog, the second instance must end normally with status 0.
    desk.pressKeys(dialog, key);
    auto status = desk.waitExit(second);
    ASSERT_TRUE(status && WIFEXITED(*status)) << "second instance did not end";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }

  Desktop desk;
  pid_t first = -1;
};

// After Return, the first instance must end by SIGTERM rather than by exiting, and its pid file
// must be gone.
TEST_F(SecondStart, QuitEndsTheFirstInstanceAndRemovesThePidFile) {
  answerSecondStart("Return");
  auto status = desk.waitExit(first);
  ASSERT_TRUE(status.has_value()) << "first instance still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(desk.pidPath()));
}

TEST_F(SecondStart, CancelLeavesTheFirstInstanceRunning) {
  answerSecondStart("Escape");
  // Signal 0 sends nothing, so kill returns 0 only while the first instance still exists.
  EXPECT_EQ(kill(first, 0), 0);
  EXPECT_EQ(readPid(desk.pidPath()), std::to_string(first));
}

class StatusMenu : public ::testing::Test {
 protected:
  // Opens the menu from the status item and clicks the row whose top edge
  // is `rowTop` (rows are 24 px, separators 8 px, from the menu's top).
  void pick(int rowTop) {
    std::string item = desk.waitForWindow("Tolvane status item");
    ASSERT_FALSE(item.empty());
    auto g = desk.windowGeometry(item);
    // Clicks the centre of the status item to open its menu.
    desk.clickAt(g.x + g.width / 2, g.y + g.height / 2);
    std::string menu = desk.waitForWindow("Tolvane menu");
    ASSERT_FALSE(menu.empty());
    auto m = desk.windowGeometry(menu);
    // Adding 12, half a 24 px row, lands the click mid-row: kRestartRow is 24+8+120+8+24 = 184, so
    // the click is at 196 below the menu's top; kQuitRow is 184+56 = 240, clicked at 252.
    desk.clickAt(m.x + m.width / 2, m.y + rowTop + 12);
  }

  static constexpr int kRestartRow = 24 + 8 + 5 * 24 + 8 + 24;
  static constexpr int kQuitRow = kRestartRow + 24 + 24 + 8;

  Desktop desk;
};

TEST_F(StatusMenu, QuitEndsWithStatusZeroAndRemovesThePidFile) {
  pid_t pid = desk.startTolvane();
  pick(kQuitRow);
  auto status = desk.waitExit(pid);
  ASSERT_TRUE(status.has_value()) << desk.log();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_FALSE(std::filesystem::exists(desk.pidPath()));
  // Quitting from the menu must be the last message logged.
  EXPECT_EQ(desk.logMessages().back(), "quit from menu");
}

TEST_F(StatusMenu, RestartStartsANewInstanceThroughTheOpener) {
  pid_t pid = desk.startTolvane();
  pick(kRestartRow);
  auto status = desk.waitExit(pid);
  ASSERT_TRUE(status.has_value()) << desk.log();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  // The leading space and trailing newline make this match only a message that is exactly
  // "relaunch" at the end of its line.
  EXPECT_NE(desk.log().find(" relaunch\n"), std::string::npos);

  // The new instance writes its own pid and gets as far as the run loop.
  std::string newPid;
  // Polls until the pid file holds a pid that is set and differs from the old one, which marks the
  // new instance as started.
  ASSERT_TRUE(eventually([&] {
    newPid = readPid(desk.pidPath());
    return !newPid.empty() && newPid != std::to_string(pid);
  })) << desk.log();
  // The relaunched instance is handed to the desktop so that it is ended with the test.
  desk.adopt(std::stoi(newPid));
  ASSERT_TRUE(eventually([&] {
    auto messages = desk.logMessages();
    // Both instances write to the same log, so two "running" messages mean the new one has reached
    // its run loop as well.
    return std::count(messages.begin(), messages.end(), "running") == 2;
  })) << desk.log();
  // The space after the pid keeps a longer pid that merely begins with these digits from matching.
  EXPECT_NE(desk.log().find("start pid=" + newPid + " "), std::string::npos);
}

TEST(Permission, UntrustedAsksOnceAndNoticesTheGrant) {
  Desktop desk;
  desk.setTrusted(false);
  desk.startTolvane();
  EXPECT_NE(desk.log().find("accessibility trusted=false"), std::string::npos);
  EXPECT_NE(desk.startupDialog().find("One step left:"), std::string::npos) << desk.startupDialog();

  // The field holds the focus, so the shortcut pressed below goes to it.
  auto field = desk.openField("l;ylfu");
  auto permissionDialogs = [&] {
    auto texts = desk.dialogTexts();
    return std::count_if(texts.begin(), texts.end(),
                         [](const std::string& t) { return t.find("needs your permission") != std::string::npos; });
  };
  // Untrusted, the shortcut must be refused in the log and bring up one permission dialog.
  desk.pressKeys(field.window, "ctrl+shift+t");
  ASSERT_TRUE(desk.waitForLog("swap: not trusted")) << desk.log();
  ASSERT_TRUE(eventually([&] { return permissionDialogs() == 1; }));
  // A second press is refused again but must not add a second dialog.
  desk.pressKeys(field.window, "ctrl+shift+t");
  ASSERT_TRUE(eventually([&] {
    auto messages = desk.logMessages();
    return std::count(messages.begin(), messages.end(), "swap: not trusted") == 2;
  })) << desk.log();
  EXPECT_EQ(permissionDialogs(), 1);

  // The grant must be noticed by the running instance without a restart, announced by a
  // notification, and the field's text stays as typed because the swap never ran.
  desk.setTrusted(true);
  ASSERT_TRUE(desk.waitForLog("permission granted while running")) << desk.log();
  ASSERT_TRUE(eventually([&] { return !desk.notifications().empty(); }));
  EXPECT_NE(desk.notifications().front().find("Tolvane has permission and is ready"), std::string::npos);
  EXPECT_EQ(desk.fieldText(field), "l;ylfu");
}

}  // namespace
}  // namespace tolvane::e2e
