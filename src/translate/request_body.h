// The JSON body of a translation request.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// {"from":"","text":…,"to":…} written compactly. Besides the usual escapes,
// <, >, &, U+2028 and U+2029 are written as \u escapes, and each byte that is
// not valid UTF-8 becomes U+FFFD, so the body is always valid JSON.
std::string requestBody(std::string_view text, std::string_view to);

}  // namespace tolvane
