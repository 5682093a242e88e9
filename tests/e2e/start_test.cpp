// A complete start, and a second start while the program runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <regex>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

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
  ASSERT_GE(got.size(), want.size()) << desk.log();
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_TRUE(std::regex_match(got[i], std::regex(want[i]))) << "line " << i + 1 << ": " << got[i];
  }
  EXPECT_EQ(desk.pidInFile(), std::to_string(pid));
}

// The README's run command on a fresh account: macOS has Library/Logs and
// Library/Caches for every user; here the start script makes them, so the log
// and the pid file are there.
TEST(Start, TheStartScriptMakesTheLibraryFoldersOfAFreshAccount) {
  setenv("TOLVANE_BUILD_DIR", TOLVANE_BUILD_DIR, 1);
  Desktop desk;
  std::filesystem::remove_all(desk.home() / "Library");
  const pid_t pid = desk.startTolvane(START_SCRIPT);
  EXPECT_EQ(desk.pidInFile(), std::to_string(pid)) << desk.log();
}

class SecondStart : public ::testing::Test {
 protected:
  // Starts a second instance and answers its dialog with `key`.
  void answerSecondStart(const std::string& key) {
    first = desk.startTolvane();
    pid_t second = desk.spawn({TOLVANE_EXE});
    std::string dialog = test::waitForWindow("Tolvane");
    ASSERT_FALSE(dialog.empty());
    auto texts = desk.dialogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Tolvane is already running."), std::string::npos) << texts[0];
    ASSERT_TRUE(test::answerWindow(dialog, "Tolvane", key));
    auto status = desk.waitExit(second);
    ASSERT_TRUE(status && WIFEXITED(*status)) << "second instance did not end";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }

  Desktop desk;
  pid_t first = -1;
};

TEST_F(SecondStart, QuitEndsTheFirstInstanceAndRemovesThePidFile) {
  answerSecondStart("Return");
  auto status = desk.waitExit(first);
  ASSERT_TRUE(status.has_value()) << "first instance still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(desk.pidPath()));
}

TEST_F(SecondStart, CancelLeavesTheFirstInstanceRunning) {
  answerSecondStart("Escape");
  EXPECT_EQ(kill(first, 0), 0);
  EXPECT_EQ(desk.pidInFile(), std::to_string(first));
}

}  // namespace
}  // namespace tolvane::e2e
