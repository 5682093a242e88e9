/*
 * Checks the English catalogue through T and lookup: each whole Thai key gives its English value,
 * any text that is not an exact key comes back unchanged, and only the language code "en" selects
 * English.
 */
#include "i18n/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "i18n/english.h"
#include "i18n/lookup.h"

namespace tolvane {
namespace {

// These expectations hold for the English build, the one the product ships.
TEST(Catalogue, EnglishBuildGivesTheEnglishValue) {
  // The rows cover an empty English value (" ไม่ได้" maps to ""), a key whose value is a single
  // symbol, and AppleScript commands in which only the dialog text and button labels change while
  // the escaped \n and quotes stay.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"แปลไม่สำเร็จ", "Translation failed"},
      {"ๆ", "⇄"},
      {" ไม่ได้", ""},
      {"Tolvane หยุดทำงาน: ", "Tolvane stopped: "},
      {"Tolvane พร้อมใช้งานแล้ว\n\nคลุมดำข้อความ แล้วกดคีย์ลัด:\n",
       "Tolvane is ready.\n\nSelect text, then press a shortcut:\n"},
      {"⌃⌥R  ถอดเสียง", "⌃⌥R  Romanize Thai / Thai reading"},
      {"display dialog %s with title \"Tolvane · Quenmora\" buttons {\"ตกลง\"} default button 1",
       "display dialog %s with title \"Tolvane · Quenmora\" buttons {\"OK\"} default button 1"},
      {"button returned of (display dialog \"Tolvane กำลังทำงานอยู่แล้ว\\n\\nต้องการปิด Tolvane "
       "ไหม?\" with title \"Tolvane\" buttons {\"ยกเลิก\", \"ปิด Tolvane\"} default button 2)",
       "button returned of (display dialog \"Tolvane is already running.\\n\\nDo you want to quit "
       "Tolvane?\" with title \"Tolvane\" buttons {\"Cancel\", \"Quit Tolvane\"} default button "
       "2)"},
      {"button returned of (display dialog \"Tolvane ต้องได้รับอนุญาตก่อนใช้งาน (ครั้งเดียว)\\n\\nเปิด "
       "System Settings › Privacy & Security › Accessibility (บาง macOS ชื่อ Device Control and "
       "Data Access) แล้วเปิดสวิตช์ Tolvane\\n\\nเปิดสวิตช์แล้ว กด รีสตาร์ต Tolvane\" with title "
       "\"Tolvane\" buttons {\"เปิด System Settings\", \"รีสตาร์ต Tolvane\"} default button 2)",
       "button returned of (display dialog \"Tolvane needs your permission once before it can "
       "work.\\n\\nOpen System Settings › Privacy & Security › Accessibility (on some macOS "
       "versions: Device Control and Data Access) and switch Tolvane on.\\n\\nThen click Restart "
       "Tolvane.\" with title \"Tolvane\" buttons {\"Open System Settings\", \"Restart Tolvane\"} "
       "default button 2)"},
  };
  // The Thai key is streamed with each failure, so a failing row can be found.
  for (const auto& [thai, english] : cases) EXPECT_EQ(T(thai), english) << thai;
}

TEST(Catalogue, TextThatIsNotAWholeKeyComesBackUnchanged) {
  // Near misses of real keys, such as a dropped or added space or a key cut short, must not match,
  // because lookup is exact and does no trimming or prefix matching. English input is passed
  // through unchanged.
  for (const std::string s : {
           "",
           "TypeError: x is not a function",
           "Translation failed",
           "แปลไม่สำเร็จ ",
           " แปลไม่สำเร็จ",
           "Tolvane หยุดทำงาน:",
           "Tolvane หยุดทำงาน:  ",
           "Tolvane พร้อมใช้งานแล้ว\n\nคลุมดำข้อความ แล้วกดคีย์ลัด:",
           "ไม่ได้",
           "⌃⌥R ถอดเสียง",
       }) {
    EXPECT_EQ(T(s), s);
  }
}

// The fixed count makes any added or removed catalogue row fail here until the test is updated.
TEST(Catalogue, HoldsThirtyNineDistinctKeys) { EXPECT_EQ(englishTable().size(), 39u); }

TEST(Catalogue, OnlyTheExactCodeEnSelectsEnglish) {
  // Upper case, empty, a region suffix, a trailing space and a bare prefix are each rejected, so
  // every key comes back as the Thai text.
  for (const std::string_view lang : {"th", "EN", "", "en-US", "en ", "e"}) {
    for (const auto& [thai, english] : englishTable()) {
      EXPECT_EQ(lookup(lang, thai), thai) << "lang '" << lang << "'";
    }
  }
}

}  // namespace
}  // namespace tolvane
