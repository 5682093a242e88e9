#include "notify_send.h"

#include <sstream>
#include <vector>

#include "shell/process.h"

namespace tolvane::standin {
namespace {

constexpr const char* kNotifySend = "/usr/bin/notify-send";
constexpr const char* kDbusSend = "/usr/bin/dbus-send";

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
// when none answers.
bool serverReadsMarkup() {
  // The literal reply lists the capabilities as words between "array [" and "]".
  std::istringstream reply(runForOutput(
      kDbusSend, {"--session", "--print-reply=literal", "--reply-timeout=2000", "--dest=org.freedesktop.Notifications",
                  "/org/freedesktop/Notifications", "org.freedesktop.Notifications.GetCapabilities"}));
  for (std::string word; reply >> word;) {
    if (word == "body-markup") return true;
  }
  return false;
}

}  // namespace

void notifySend(const std::string& title, const std::string& text) {
  // The summary is passed as it stands: notify-send reads no escapes in it, and
  // servers show it as plain text.
  runForOutput(kNotifySend, {"--", title, notifySendBody(text, serverReadsMarkup())});
}

}  // namespace tolvane::standin
