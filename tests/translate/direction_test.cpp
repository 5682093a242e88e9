#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "translate/translate.h"

namespace tolvane {
namespace {

TEST(MostlyThai, CountsThaiBlockAgainstAsciiLetters) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Hello", false},
      {"สวัสดี", true},
      {"abกข", false},             // a tie goes to Thai as the target
      {"", false},
      {"123 + 4 = ?!", false},
      {"café", false},             // é counts for neither side
      {"๑๒๓ ab", true},             // Thai digits are Thai
      {"ฯ\xE0\xB9\xBF a", true},    // signs and unassigned points of the block count
      {"Ａｂｃ ก", true},            // full-width letters are not ASCII letters
      {"\xff\xfe\xfd ก", true},     // invalid bytes count for neither side
      {"a\xE0\xB8 \xE0\xB8\x81", false},  // a cut-off Thai sequence is not Thai
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(mostlyThai(text), expected) << text;
}

}  // namespace
}  // namespace tolvane
