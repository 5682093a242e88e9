/*
 * Copies out the English value of an exact key when lang is "en"; otherwise the Thai text itself.
 */
#include "i18n/lookup.h"

#include "i18n/english.h"

namespace tolvane {

std::string lookup(std::string_view lang, std::string_view thai) {
  if (lang != "en") return std::string(thai);
  const auto& table = englishTable();
  const auto it = table.find(thai);
  return std::string(it == table.end() ? thai : it->second);
}

}  // namespace tolvane
