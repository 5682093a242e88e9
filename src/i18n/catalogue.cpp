/*
 * T hands each Thai text to lookup with the language fixed at build time by TOLVANE_LANG.
 */
#include "i18n/catalogue.h"

#include "i18n/lookup.h"

#ifndef TOLVANE_LANG
#error "TOLVANE_LANG must name the language of the build"
#endif

namespace tolvane {

namespace {

constexpr std::string_view kLang = TOLVANE_LANG;

}  // namespace

std::string T(std::string_view thai) { return lookup(kLang, thai); }

}  // namespace tolvane
