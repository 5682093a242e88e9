// The product site's base address, fixed at build time; the translation
// service and the product page both live under it.
#pragma once

#include <string_view>

namespace tolvane {

inline constexpr std::string_view kSiteBase = "https://quenmora.example";

}  // namespace tolvane
