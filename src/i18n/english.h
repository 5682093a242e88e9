// The fixed table of Thai user-visible texts and their English counterparts.
#pragma once

#include <string_view>
#include <unordered_map>

namespace tolvane {

// Built on first use and never written again, so lookups from any thread are
// safe without a lock.
const std::unordered_map<std::string_view, std::string_view>& englishTable();

}  // namespace tolvane
