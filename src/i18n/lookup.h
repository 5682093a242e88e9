// The catalogue lookup for a given language code.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// Only the exact code "en" selects English; any other code, and any text that
// is not a whole key, gives the text back unchanged.
std::string lookup(std::string_view lang, std::string_view thai);

}  // namespace tolvane
