// Notifications as the program's script runner shows them on a desktop whose
// notification service reads markup in the body, and on one that does not;
// from a service that is slow to start, and on a bus that never answers.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "desktop.h"
#include "shell/dialogs.h"

namespace tolvane::e2e {
namespace {

// How long the script runner lets each program it starts for a notification
// run before it ends it.
constexpr auto kHelperBound = 30s;

pid_t showNotification(Desktop& desk, const std::string& message) {
  return desk.spawn({STANDIN_OSASCRIPT, "-e", "display notification " + q(message) + " with title \"Tolvane\""});
}

bool endedWell(const std::optional<int>& status) { return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0; }

class Notification : public ::testing::TestWithParam<NotificationBodies> {};

TEST_P(Notification, ShowsExactlyTheTextThatWasSent) {
  Desktop desk(GetParam());
  const std::string messages[] = {
      R"(a literal \n stays)", R"(ends in a backslash \)", R"(\\ \t \101 \x41)",
      "<b>not bold</b> & <i>x", "&amp; &lt; stay as written",
  };
  std::vector<std::string> shown;
  for (const std::string& message : messages) {
    ASSERT_TRUE(endedWell(desk.waitExit(showNotification(desk, message)))) << message;
    shown.push_back("Tolvane: " + message);
  }
  EXPECT_EQ(desk.notifications(), shown);
}

INSTANTIATE_TEST_SUITE_P(Services, Notification,
                         ::testing::Values(NotificationBodies::plain, NotificationBodies::markup),
                         [](const auto& info) {
                           return info.param == NotificationBodies::markup ? "BodyMarkup" : "PlainBody";
                         });

TEST(NotificationFromAServiceSlowToStart, ShowsTheFirstTextExactlyAsSent) {
  Desktop desk(NotificationBodies::markup, SessionBus::slowServiceOnDemand);
  const std::string message = "<b>not bold</b> &amp; x";
  ASSERT_TRUE(endedWell(desk.waitExit(showNotification(desk, message))));
  EXPECT_EQ(desk.notifications(), std::vector<std::string>{"Tolvane: " + message});
}

TEST(NotificationOnASilentBus, EndsWithinTheBoundAndLeavesNoHelperRunning) {
  Desktop desk(NotificationBodies::plain, SessionBus::silent);
  const auto status = desk.waitExit(showNotification(desk, "x"), kHelperBound + 15s);
  ASSERT_TRUE(endedWell(status));
  for (const char* helper : {"dbus-send", "notify-send"}) {
    EXPECT_TRUE(desk.commandLines(helper).empty()) << helper << " still runs";
  }
}

}  // namespace
}  // namespace tolvane::e2e
