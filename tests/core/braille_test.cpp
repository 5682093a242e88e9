// Braille: English grade 1 and Thai braille, written and read back, and the
// choice between them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/utf8.h"
#include "run_mode.h"

namespace tolvane {
namespace {

using test::Case;

// Cells from dot strings as a braille chart writes them: "125-15" is two
// cells; a blank stays a blank.
std::string dots(std::string_view chart) {
  // Builds the UTF-8 result cell by cell; mask collects the dots of the cell being read and inCell
  // records whether any digit was seen since the last separator.
  std::string out;
  unsigned mask = 0;
  bool inCell = false;
  auto flush = [&] {
    if (inCell) appendUtf8(out, 0x2800 + mask);
    mask = 0;
    inCell = false;
  };
  for (char c : chart) {
    if (c >= '1' && c <= '8') {
      // Dot d sets bit d-1, the Unicode braille dot order: "125" sets bits 0, 1 and 4, mask 0x13,
      // so the cell is U+2813.
      mask |= 1u << (c - '1');
      inCell = true;
    } else {
      flush();
      // A blank is copied between cells, so "2 2456" yields a cell, a space and a cell, matching
      // the blanks the converter keeps between words.
      if (c == ' ') out += ' ';
    }
  }
  // Closes the last cell, which no separator follows.
  flush();
  return out;
}

// Writing: `text` is print and `want` a dot chart; both directions use the same mode name, so the
// converter must pick the direction from the input alone.
class BrailleWrite : public testing::TestWithParam<Case> {};

TEST_P(BrailleWrite, Converts) {
  EXPECT_EQ(test::runMode("braille", GetParam().text), dots(GetParam().want));
}

// English grade 1 lower-cases with no capital sign; a number starts with 3456 and uses the cells
// of a to j, and a point or comma ends it, so "3.14" becomes 3456-14, then 256 for the point, then
// a fresh 3456-1-145.
INSTANTIATE_TEST_SUITE_P(
    English, BrailleWrite,
    testing::Values(
        Case{"Hello, World!", "125-15-123-123-135-2 2456-135-1235-123-145-235",
             "lower-cased, no capital sign"},
        Case{"3.14", "3456-14-256-3456-1-145", "a point ends the number"},
        Case{"1,000", "3456-1-2-3456-245-245-245", "a comma ends the number"},
        Case{"0123456789", "3456-245-1-12-14-145-15-124-1245-125-24", "one sign per run"},
        Case{"don't-stop? yes.", "145-135-1345-3-2345-36-234-2345-135-1234-236 13456-15-234-256",
             "apostrophe, hyphen, question mark, point"},
        Case{"abcdefghijklmnopqrstuvwxyz",
             "1-12-14-145-15-124-1245-125-24-245-13-123-134-1345-135-1234-12345-1235-234-2345-"
             "136-1236-2456-1346-13456-1356",
             "the alphabet"},
        Case{"", "", "empty"}),
    [](const auto& info) { return std::to_string(info.index); });

// Compound vowels are written with the consonant first, as "เกาะ" gives 1245-135-1, and Thai
// digits take the prefix 6 before 3456. Inside Thai text one number sign spans the point, unlike
// in English.
INSTANTIATE_TEST_SUITE_P(
    Thai, BrailleWrite,
    testing::Values(
        Case{"กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรลวศษสหฬอฮ",
             "1245-13-356-13-136-36-136-6-136-12456-245-34-346-2346-6-346-6-13456-6-145-6-1256-"
             "6-2345-6-23456-36-23456-6-1345-145-1256-2345-23456-356-23456-1345-1236-12346-1234-"
             "1346-1456-1246-6-1456-134-13456-1235-123-2456-6-234-36-234-234-125-6-123-135-123456",
             "the 44 consonants"},
        Case{"ะัา็ิีุูึืเแโำไใฤฦ",
             "1-345-16-3-12-23-14-25-246-26-124-126-24-1356-156-156-2-1235-2-123-2",
             "vowels and vowel letters"},
        Case{"่้๊๋ๆ์ํฺฯ฿ๅ๎๏๚๛", "35-256-2356-236-2-356-5-3-56-23-4-12-5-16-4-15-4-14-4-256-4-23",
             "tone marks and signs"},
        Case{"๐๑๒๓๔๕๖๗๘๙", "6-3456-245-1-12-14-145-15-124-1245-125-24", "Thai digits, one sign"},
        Case{"ภาษาไทย", "6-1456-16-36-234-16-156-23456-13456", "print order, no compound"},
        Case{"เรียน", "1235-12356-1345", "เ◌ีย after one consonant"},
        Case{"เกรียน", "1245-1235-12356-1345", "เ◌ีย after a cluster"},
        Case{"เกรีย", "124-1245-1235-23-13456", "a cluster at the end vetoes เ◌ีย"},
        Case{"เกรี่ย", "1245-1235-12356-35", "a tone mark lifts that veto"},
        Case{"เปล่า", "12346-123-235-35", "tone mark after the vowel"},
        Case{"เก๊า", "1245-235-2356", "เ◌า with a tone mark"},
        Case{"เกาะ", "1245-135-1", "เ◌าะ before เ◌า"},
        Case{"เดิน", "145-146-1345", "เ◌ิ"},
        Case{"เลอะ", "123-146-1", "เ◌อ takes a following ะ"},
        Case{"เก๋อะ", "1245-146-1-236", "and its tone mark goes last"},
        Case{"เทออก", "124-23456-135-135-1245", "อก after เ◌อ vetoes it"},
        Case{"เธอยู่", "124-356-23456-135-13456-25-35", "ยู่ after เ◌อ vetoes it"},
        Case{"เพละ", "1456-123-124-1", "เ◌ะ after a cluster"},
        Case{"เพล่ะ", "124-1456-123-1-35", "no tone mark in เ◌ะ after a cluster"},
        Case{"แกะ", "1245-126-1", "แ◌ะ"},
        Case{"แก๊ะ", "126-1245-1-2356", "แ◌ะ takes no tone mark; ะ before the tone"},
        Case{"โต๊ะ", "1256-24-1-2356", "โ◌ะ with a tone mark"},
        Case{"เตะ", "1256-124-1", "เ◌ะ"},
        Case{"เฤา", "124-1235-2-16", "ฤ is no consonant for a compound"},
        Case{"ตัว", "1256-15", "◌ัว"},
        Case{"ทั่ว", "23456-15-35", "◌ัว with a tone mark"},
        Case{"น้ำ", "1345-1356-256", "sara am before the tone mark"},
        Case{"กํ", "5-1245", "nikhahit first"},
        Case{"ฤํ", "1235-2-5", "nikhahit stays after ฤ"},
        Case{"ภาคเทอม", "6-1456-16-136-124-23456-135-134", "an exception inside a word"},
        Case{"ฯลฯ", "56-123", "exception ฯลฯ"},
        Case{"ทะเลอะไร", "23456-1-124-123-135-1-156-1235", "the longest exception"},
        Case{"เพลาค\u0E33\u0E48", "124-1456-123-16-136-1356-35", "exception typed sara am first"},
        Case{"เพลาค\u0E48\u0E33", "1456-123-235-136-1356-35", "mai ek first misses it"},
        Case{"ราคา 3.14 บาท", "1235-16-136-16 3456-14-256-1-145 1236-16-23456",
             "one number sign across the point"},
        Case{"๓.๑๔", "6-3456-14-256-1-145", "Thai decimal point"},
        Case{"๑,๐๐๐", "6-3456-1-2-245-245-245", "Thai digit group comma"},
        Case{"๑1", "6-3456-1-3456-1", "each kind of digit its own sign"},
        Case{"๓ ๔", "6-3456-14 6-3456-145", "a blank ends the number"},
        Case{"๑.", "6-3456-1-256", "a final point"},
        Case{"ABC ไทย", "1-12-14 156-23456-13456", "Latin letters in Thai text"},
        Case{"ไทย?", "156-23456-13456-236", "punctuation in Thai text"}),
    [](const auto& info) { return std::to_string(info.index); });

// Characters without a rule are copied.
class BrailleCopy : public testing::TestWithParam<Case> {};

// The expected output mixes print characters and cells, so `want` is compared as given rather than
// through dots.
TEST_P(BrailleCopy, Converts) {
  EXPECT_EQ(test::runMode("braille", GetParam().text), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrailleCopy,
    testing::Values(
        Case{"a;b", dots("1") + ";" + dots("12"), "a semicolon"},
        Case{"ÉCOLE", "é" + dots("14-135-123-15"), "lower-cased and copied"},
        Case{" \t\n ", " \t\n ", "white space"},
        Case{"a\U0001F600b", dots("1") + "\U0001F600" + dots("12"), "an emoji in English"},
        Case{"ไทย\U0001F600ไทย",
             dots("156-23456-13456") + "\U0001F600" + dots("156-23456-13456"),
             "an emoji in Thai"},
        Case{"ก\u2800ข", "ก\u2800ข", "a blank cell beside Thai sends it to reading"},
        Case{dots("1") + " ไทย", "a ไทย", "cells beside Thai letters are read"},
        Case{dots("125-24") + " \u2800ไทย", "hi \u2800ไทย", "only cells are read"},
        Case{"\u2800\u2800", "\u2800\u2800", "blank cells only"},
        Case{dots("156") + "\u2800" + dots("156"), "ไ\u2800ไ", "a blank cell keeps its place"}),
    [](const auto& info) { return std::to_string(info.index); });

class BrailleRead : public testing::TestWithParam<Case> {};

// Reading: here the chart is the input, so `text` goes through dots and `want` is print.
TEST_P(BrailleRead, Converts) {
  EXPECT_EQ(test::runMode("braille", dots(GetParam().text)), GetParam().want);
}

// Cells a to j after a number sign read as digits until a blank or a non-digit cell; after a point
// they need a second 3456, so 3456-14-256-1-145 reads "3.ad". A lone number sign reads as nothing.
INSTANTIATE_TEST_SUITE_P(
    English, BrailleRead,
    testing::Values(
        Case{"125-15-123-123-135-2 2456-135-1235-123-145-235", "hello, world!", "words"},
        Case{"3456-14-256-3456-1-145", "3.14", "decimal with a second sign"},
        Case{"3456-14-256-1-145", "3.ad", "no second sign: letters"},
        Case{"3456-1-12-14", "123", "digits"},
        Case{"3456-1-12 1", "12 a", "a blank ends the number"},
        Case{"3456-1-1", "11", "a to j after digits are digits"},
        Case{"3456", "", "a lone number sign"},
        Case{"1245-135-1", "goa", "Thai braille of English cells only"},
        Case{"13-235", "k!", "เขา in English cells"}),
    [](const auto& info) { return std::to_string(info.index); });

// Reading restores Thai print order and settles cells with more than one reading by what follows:
// 146 before a consonant is เ◌ิ, at the end it is เ◌อ, alone it is อ, and a two-cell key such as
// 156-2 wins over reading its cells one by one.
INSTANTIATE_TEST_SUITE_P(
    Thai, BrailleRead,
    testing::Values(
        Case{"6-1456-16-36-234-16-156-23456-13456", "ภาษาไทย", "print order"},
        Case{"1245-1235-12356-1345", "เกรียน", "เ◌ีย before a cluster"},
        Case{"12346-123-235-35", "เปล่า", "tone mark inside the vowel"},
        Case{"1456-1235-135-1", "เพราะ", "135-1 is เ◌าะ"},
        Case{"1245-235-2356", "เก๊า", "เ◌า"},
        Case{"145-146-1345", "เดิน", "146 before a consonant is เ◌ิ"},
        Case{"356-23456-146", "เธอ", "146 at the end is เ◌อ"},
        Case{"1245-146-1-236", "เก๋อะ", "เ◌อะ with a following tone mark"},
        Case{"245-146-135-13456-25-35", "เจิอยู่", "อ counts as a consonant"},
        Case{"2346-146-1235-356-1246", "เซอร์ฟ", "ร after 146 keeps เ◌อ"},
        Case{"1256-24-1-2356", "โต๊ะ", "โ◌ะ with a tone mark"},
        Case{"1245-126-1", "แกะ", "แ◌ะ"},
        Case{"126-1245-1-2356", "แก๊ะ", "leading vowel in print place"},
        Case{"1256-15", "ตัว", "◌ัว"},
        Case{"23456-15-35", "ทั่ว", "tone mark inside ◌ัว"},
        Case{"1256-1356-35", "ต่ำ", "tone mark before sara am"},
        Case{"5-1245", "กํ", "nikhahit after its consonant"},
        Case{"124-12346-3-1345", "เป็น", "cell 3 is maitaikhu"},
        Case{"6-234-345-1456-23456-356-23456-16-12456", "ศัพท์ทาง", "356-23456 split"},
        Case{"23456-1-124-123-135-1-156-1235", "ทะเลอะไร", "no เ◌าะ before ไ"},
        Case{"234-134-12356-1345", "สเมียน", "สม is no cluster when reading"},
        Case{"124-1245-1235-23-13456", "เกรีย", "letter by letter"},
        Case{"1245-1235-12356-35", "เกรี่ย", "tone mark inside เ◌ีย"},
        Case{"6-3456-14-256-1-145", "๓.๑๔", "Thai decimal"},
        Case{"6-3456-14-256-1245", "๓.๗", "point before a digit"},
        Case{"3456-1-256-1245 156-23456-13456", "1.7 ไทย", "ASCII number in Thai"},
        Case{"6-3456-1-12-3456-1", "๑๒1", "switch of digit kind"},
        Case{"6-3456-14-256-13", "๓\u0E49ข", "no digit after 256: mai tho"},
        Case{"156-2", "ใ", "two-cell key wins"},
        Case{"356-13", "\u0E4Cข", "ฃ is read as its parts"},
        Case{"5-16", "\u0E4Dา", "lakkhangyao is read as its parts"},
        Case{"56-123", dots("56") + "ล", "a cell without a reading is copied"},
        Case{"146", "อ", "146 alone"},
        Case{"146-1345", "อน", "146 with no consonant before"},
        Case{"6-3456", "", "a lone Thai digit sign"}),
    [](const auto& info) { return std::to_string(info.index); });

// Writing then reading must return the input; the text is all lower case because writing drops
// capitals, and its numbers exercise the English point and comma rules.
TEST(BrailleRoundTrip, EnglishLettersDigitsAndMarksComeBack) {
  // No letter a to j right after a digit: grade 1 has no letter sign.
  const std::string text = "the quick brown fox, jumps over 12 lazy dogs! isn't it? "
                           "well-known.\n3.14 and 1,000 x9";
  EXPECT_EQ(test::runMode("braille", test::runMode("braille", text)), text);
}

// Each word must survive writing and then reading; the streamed word names the one that fails,
// since the whole loop runs as a single test.
TEST(BrailleRoundTrip, ThaiWordsComeBack) {
  for (const char* word :
       {"ภาษาไทย", "เกรียน", "เปล่า", "เพราะ", "เก๊า", "เดิน", "เธอ", "เก๋อะ", "เจิอยู่", "เซอร์ฟ",
        "โต๊ะ", "แกะ", "แก๊ะ", "ตัว", "ทั่ว", "ต่ำ", "กํ", "เป็น", "ศัพท์ทาง", "ทะเลอะไร", "เกรีย",
        "เกรี่ย", "ใ", "๓.๑๔", "๓.๗", "ราคา 3.14 บาท"}) {
    EXPECT_EQ(test::runMode("braille", test::runMode("braille", word)), word) << word;
  }
}

}  // namespace
}  // namespace tolvane
