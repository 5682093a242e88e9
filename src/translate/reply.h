// The translation service's reply.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

struct Reply {
  std::string text;
  // The service's own message; read, but no outcome depends on it.
  std::string error;
};

// Reads only the first JSON value of the body. Member names match exactly or
// else without regard to case; a member of another type, or null, leaves its
// field as it was. A body that is not well-formed JSON, or that starts with a
// byte-order mark, fills no field; an escaped surrogate without its partner
// reads as U+FFFD, and a number beyond a double's range is read like any
// other number.
Reply decodeReply(std::string_view body);

}  // namespace tolvane
