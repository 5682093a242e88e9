// English to Thai letters by sound: text without Thai through "romanize".
#include <gtest/gtest.h>

#include "run_mode.h"

namespace tolvane {
namespace {

using test::Case;

// One fixture for all three groups; each case sends `text` through the "romanize" mode, which
// transcribes text without Thai from English by sound.
class En2th : public testing::TestWithParam<Case> {};

TEST_P(En2th, Transcribes) {
  EXPECT_EQ(test::runMode("romanize", GetParam().text), GetParam().want);
}

// Names each case by its index, since the descriptions hold blanks and punctuation that gtest does
// not allow in parameter names.
auto caseName = [](const auto& info) { return std::to_string(info.index); };

// Rules for single words, e.g. "winter" splits after n into วิน and เทอร์, with the final r marked
// by the thanthakhat.
INSTANTIATE_TEST_SUITE_P(
    Syllables, En2th,
    testing::Values(
        Case{"village", "วิลเลจ", "soft g, magic a, two l split between syllables"},
        Case{"spring", "สปริง", "s cluster: ส first, ป after it"},
        Case{"winter", "วินเทอร์", "n closes one syllable, t opens the next"},
        Case{"nice", "ไนส์", "soft c at the end; i_e marks its final"},
        Case{"world", "วอร์ลด์", "or before a consonant; two finals marked"},
        Case{"a", "อา", "a lone vowel takes the initial อ"},
        Case{"y", "ย", "a lone y is a consonant"},
        Case{"yes", "เย็ส", "a first y is a consonant"},
        Case{"my", "มี", "a y at the end is a vowel"},
        Case{"city", "ซิที", "c before i is soft; final y is a vowel"},
        Case{"huge", "ฮิวจ", "soft g once the magic e is gone"},
        Case{"hmm", "ฮมม", "no vowel token"},
        Case{"think", "ธิงก์", "the finals n and k"},
        Case{"monkey", "ม็อนเค", "n and k in two syllables are not joined"},
        Case{"time", "ไทม์", "the template of i_e marks the final"},
        Case{"little", "ลิตตล์", "silent e after a consonant; three finals"},
        Case{"care", "คาร์", "the final e goes before the scan, so ar, not are"},
        Case{"careful", "แคร์ฟัล", "are inside a word"},
        Case{"hero", "ฮีโร", "an r before a vowel starts the next syllable"},
        Case{"beard", "บียร์", "a long r vowel drops the final"},
        Case{"box", "บ็อกซ", "the final x takes no thanthakhat"},
        Case{"high", "ฮิ", "a silent final leaves the syllable open"},
        Case{"light", "ลิต", "a silent final does not count toward the thanthakhat"},
        Case{"radio", "ราดิโอ", "two vowels side by side"}),
    caseName);

// Listed words and brand or given names take their usual Thai spelling. Lookup is by whole word
// only, so "lines" and "constructor" fall through to the rules, and common words such as "one" go
// through the rules as well, giving โอน.
INSTANTIATE_TEST_SUITE_P(
    Dictionary, En2th,
    testing::Values(
        Case{"computer", "คอมพิวเตอร์", "a listed word"},
        Case{"Google", "กูเกิล", "a brand name in its usual spelling"},
        Case{"facebook", "เฟซบุ๊ก", "a brand name in its usual spelling"},
        Case{"youtube", "ยูทูบ", "a brand name in its usual spelling"},
        Case{"samsung", "ซัมซุง", "a brand name in its usual spelling"},
        Case{"John", "จอห์น", "a given name in its usual spelling"},
        Case{"one two come", "โอน โทว โคม", "common words go through the rules"},
        Case{"very people", "เวอร์อี พีอ็อปล์", "common words go through the rules"},
        Case{"constructor", "ค็อนสตรักทอร์", "a name of the object prototype is no entry"},
        Case{"lines", "ลิเน็ส", "only whole words are entries"}),
    caseName);

// A word is a run of ASCII letters; digits, the typographic apostrophe and accented letters end it
// and are copied. One inner ASCII apostrophe is dropped, but in "rock'n'roll" the second one
// splits the word: "rockn" gives ร็อกน์, the ' is copied, and "roll" gives ร็อลล์.
INSTANTIATE_TEST_SUITE_P(
    Words, En2th,
    testing::Values(
        Case{"", "", "nothing to transcribe"},
        Case{"123 - 456", "123 - 456", "no letters: the text comes back unchanged"},
        Case{"Hello, world!", "เฮลโล, วอร์ลด์!", "punctuation and blank stay in place"},
        Case{"HELLO", "เฮลโล", "upper case finds the dictionary"},
        Case{"ViLLaGe", "วิลเลจ", "mixed case follows the rules as lower case"},
        Case{"mp3", "มพ3", "a digit ends the word"},
        Case{"abc123def", "แอบก์123เด็ฟ", "digits split two words"},
        Case{"don't", "ด็อนต์", "the apostrophe inside a word is dropped"},
        Case{"rock'n'roll", "ร็อกน์'ร็อลล์", "a second apostrophe stays, between two words"},
        Case{"'tis dogs'", "'ทิส ด็อกส์'", "apostrophes at the ends of words stay"},
        Case{"don’t", "ด็อน’ท", "the typographic apostrophe splits the word"},
        Case{"café", "แคฟé", "an accented letter ends the word and stays"},
        Case{"a\tb\nc 😀", "อา\tบ\nค 😀", "white space and emoji are copied"}),
    caseName);

}  // namespace
}  // namespace tolvane
