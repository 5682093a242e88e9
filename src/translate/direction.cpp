/*
 * Decides whether text is mainly Thai: code points in the Thai block must outnumber ASCII letters.
 * A tie, empty text included, counts as not Thai.
 */
#include <cstddef>

#include "common/utf8.h"
#include "translate/translate.h"

namespace tolvane {

bool mostlyThai(std::string_view text) {
  std::size_t thai = 0;
  std::size_t latin = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = nextCodePoint(text, i);
    if (cp >= 0x0E00 && cp <= 0x0E7F) {
      ++thai;
    } else if ((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z')) {
      ++latin;
    }
  }
  return latin < thai;
}

}  // namespace tolvane
