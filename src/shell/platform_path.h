// Every platform file the program uses (script runner, opener, frameworks)
// is named by its macOS path; on other systems it lives under a stand-in root
// fixed when the program is built.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

std::string platformPath(std::string_view macPath);

}  // namespace tolvane
