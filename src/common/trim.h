// White space trimming for texts read from files and other programs.
#pragma once

#include <string_view>

namespace tolvane {

inline std::string_view trimSpace(std::string_view s) {
  constexpr std::string_view blanks = " \t\n\v\f\r";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace tolvane
