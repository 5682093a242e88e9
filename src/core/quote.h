// Double-quoted rendering of a name for error messages: a backslash before
// '"' and '\', and escapes for characters that would not print.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

std::string quoted(std::string_view s);

}  // namespace tolvane
