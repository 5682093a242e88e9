// Notifications as the program's script runner shows them on a desktop whose
// notification service reads markup in the body, and on one that does not.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "desktop.h"
#include "shell/dialogs.h"

namespace tolvane::e2e {
namespace {

class Notification : public ::testing::TestWithParam<NotificationBodies> {};

TEST_P(Notification, ShowsExactlyTheTextThatWasSent) {
  Desktop desk(GetParam());
  const std::string messages[] = {
      R"(a literal \n stays)", R"(ends in a backslash \)", R"(\\ \t \101 \x41)",
      "<b>not bold</b> & <i>x", "&amp; &lt; stay as written",
  };
  std::vector<std::string> shown;
  for (const std::string& message : messages) {
    const pid_t runner =
        desk.spawn({STANDIN_OSASCRIPT, "-e", "display notification " + q(message) + " with title \"Tolvane\""});
    const auto status = desk.waitExit(runner);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << message;
    shown.push_back("Tolvane: " + message);
  }
  EXPECT_EQ(desk.notifications(), shown);
}

INSTANTIATE_TEST_SUITE_P(Services, Notification,
                         ::testing::Values(NotificationBodies::plain, NotificationBodies::markup),
                         [](const auto& info) {
                           return info.param == NotificationBodies::markup ? "BodyMarkup" : "PlainBody";
                         });

}  // namespace
}  // namespace tolvane::e2e
