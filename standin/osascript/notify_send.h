// A notification through notify-send, shown exactly as written: notify-send
// reads backslash escapes in the body, and a server that advertises
// "body-markup" reads markup in it, so the body is escaped for both.
#pragma once

#include <string>

namespace tolvane::standin {

// Shows the notification; returns when notify-send has ended, or once the
// session bus has failed to answer within a bound.
void notifySend(const std::string& title, const std::string& text);

}  // namespace tolvane::standin
