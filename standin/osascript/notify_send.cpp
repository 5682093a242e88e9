#include "notify_send.h"

#include <chrono>
#include <optional>
#include <sstream>
#include <vector>

#include "shell/process.h"

namespace tolvane::standin {
namespace {

constexpr const char* kNotifySend = "/usr/bin/notify-send";
constexpr const char* kDbusSend = "/usr/bin/dbus-send";

// Each program started for a notification is ended when it runs longer: on a
// bus that accepts the connection and never answers it would wait, and hold
// the script runner, for good. Longer than the capability query's own wait,
// so a server that answers late is still heard.
constexpr std::chrono::seconds kHelperLimit{30};

// What the body must be on notify-send's command line to show `text` as it is.
std::string notifySendBody(const std::string& text, bool serverReadsMarkup) {
  std::string body;
  for (char c : text) {
    if (c == '\\') {
      body += "\\\\";  // notify-send turns \\ back into one backslash
    } else if (serverReadsMarkup && c == '&') {
      body += "&amp;";
    } else if (serverReadsMarkup && c == '<') {
      body += "&lt;";
    } else if (serverReadsMarkup && c == '>') {
      body += "&gt;";
    } else {
      body += c;
    }
  }
  return body;
}

// Whether the session's notification server advertises "body-markup"; false
// when none answers, nullopt when the query had to be ended.
std::optional<bool> serverReadsMarkup() {
  // A server that the bus starts on demand for this query may take long to
  // answer: wait as long as D-Bus waits for a reply by default, 25 s.
  const std::optional<std::string> reply = runForOutputWithin(
      kDbusSend, {"--session", "--print-reply=literal", "--reply-timeout=25000", "--dest=org.freedesktop.Notifications",
                  "/org/freedesktop/Notifications", "org.freedesktop.Notifications.GetCapabilities"},
      kHelperLimit);
  if (!reply) return std::nullopt;
  // The literal reply lists the capabilities as words between "array [" and "]".
  std::istringstream words(*reply);
  for (std::string word; words >> word;) {
    if (word == "body-markup") return true;
  }
  return false;
}

}  // namespace

void notifySend(const std::string& title, const std::string& text) {
  const std::optional<bool> readsMarkup = serverReadsMarkup();
  // A query that outlived even its own reply timeout means the bus does not
  // answer: notify-send could only hang as well, and double the wait.
  if (!readsMarkup) return;
  // The summary is passed as it stands: notify-send reads no escapes in it, and
  // servers show it as plain text.
  runForOutputWithin(kNotifySend, {"--", title, notifySendBody(text, *readsMarkup)}, kHelperLimit);
}

}  // namespace tolvane::standin
