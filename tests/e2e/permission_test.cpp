// The Accessibility permission flow of an untrusted start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

// Untrusted at start, the program must ask for permission once however often a shortcut is
// refused, then notice the grant while running.
TEST(Permission, UntrustedAsksOnceAndNoticesTheGrant) {
  Desktop desk;
  desk.setTrusted(false);
  desk.startTolvane();
  EXPECT_NE(desk.log().find("accessibility trusted=false"), std::string::npos);
  EXPECT_NE(desk.startupDialog().find("One step left:"), std::string::npos) << desk.startupDialog();

  auto field = desk.openField("l;ylfu");
  auto permissionDialogs = [&] {
    auto texts = desk.dialogTexts();
    return std::count_if(texts.begin(), texts.end(),
                         [](const std::string& t) { return t.find("needs your permission") != std::string::npos; });
  };
  // The key goes to the field's window, the only place the shortcut is pressed.
  test::pressKeys(field.window, "ctrl+shift+t");
  ASSERT_TRUE(desk.waitForLog("swap: not trusted")) << desk.log();
  ASSERT_TRUE(eventually([&] { return permissionDialogs() == 1; }));
  test::pressKeys(field.window, "ctrl+shift+t");
  // Counts exact log lines, so two refusals are seen even though waitForLog already found the
  // first.
  ASSERT_TRUE(eventually([&] { return desk.logCount("swap: not trusted") == 2; })) << desk.log();
  EXPECT_EQ(permissionDialogs(), 1);

  desk.setTrusted(true);
  ASSERT_TRUE(desk.waitForLog("permission granted while running")) << desk.log();
  ASSERT_TRUE(eventually([&] { return !desk.notifications().empty(); }));
  EXPECT_NE(desk.notifications().front().find("Tolvane has permission and is ready"), std::string::npos);
  // No swap happened while untrusted, so the field still holds exactly what it was opened with.
  EXPECT_EQ(desk.fieldText(field), "l;ylfu");
}

// Answering the permission dialog with its default button must end the untrusted instance with
// status 0 and start a new one.
TEST(Permission, RestartInThePermissionDialogStartsANewInstance) {
  Desktop desk;
  desk.setTrusted(false);
  const pid_t pid = desk.startTolvane();
  auto field = desk.openField("l;ylfu");
  test::pressKeys(field.window, "ctrl+shift+t");

  // "Restart Tolvane" is the default button.
  const std::string dialog = test::waitForWindow("Tolvane");
  ASSERT_FALSE(dialog.empty());
  ASSERT_TRUE(test::answerWindow(dialog, "Tolvane", "Return"));
  auto status = desk.waitExit(pid);
  ASSERT_TRUE(status && WIFEXITED(*status)) << desk.log();
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_NE(desk.log().find(" relaunch\n"), std::string::npos);
  // The new instance must write its own pid and reach the run loop.
  EXPECT_GT(desk.waitForRelaunchedInstance(pid), 0) << desk.log();
}

}  // namespace
}  // namespace tolvane::e2e
