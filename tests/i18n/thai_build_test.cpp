// Linked against the catalogue built for Thai: every text must stay Thai,
// the AppleScript rows included.
#include <gtest/gtest.h>

#include <string>

#include "i18n/catalogue.h"
#include "i18n/english.h"

namespace tolvane {
namespace {

TEST(ThaiBuild, EveryKeyComesBackUnchanged) {
  for (const auto& [thai, english] : englishTable()) EXPECT_EQ(T(thai), thai);
  EXPECT_EQ(T(" ไม่ได้"), " ไม่ได้");
  EXPECT_EQ(T("Translation failed"), "Translation failed");
}

}  // namespace
}  // namespace tolvane
