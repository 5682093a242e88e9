// Every fixed user-visible text is written in Thai where it is used and passes
// through T, which gives its English form in an English build.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

std::string T(std::string_view thai);

}  // namespace tolvane
