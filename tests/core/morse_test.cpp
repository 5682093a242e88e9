// Morse: encoding, decoding and the choice between them.
#include <gtest/gtest.h>

#include "run_mode.h"

namespace tolvane {
namespace {

using test::Case;

class Morse : public testing::TestWithParam<Case> {};

// The mode chooses the direction itself: text made only of dots, hyphens, solidi and white space
// is decoded, while a letter or digit anywhere makes it encoded, as "3.14" and "A-B" show.
TEST_P(Morse, Converts) { EXPECT_EQ(test::runMode("morse", GetParam().text), GetParam().want); }

// A failing row is reported by its index in the list and by its why, which PrintTo prints.
INSTANTIATE_TEST_SUITE_P(
    Cases, Morse,
    testing::Values(
        Case{"SOS", "... --- ...", "lower-cased, codes joined by a blank"},
        Case{"sos sos", "... --- ... / ... --- ...", "words joined by blank solidus blank"},
        Case{"... --- ...", "sos", "decoding"},
        Case{"Hello, world?",
             ".... . .-.. .-.. --- --..-- / .-- --- .-. .-.. -.. ..--..", "comma and question mark"},
        Case{"3.14", "...-- .-.-.- .---- ....-", "a digit makes it text"},
        Case{"A-B", ".- -...", "the hyphen has no code"},
        Case{"a\tb", ".- / -...", "a tab parts words"},
        Case{"... ---  ...", "so s", "two blanks part words when decoding"},
        Case{".- / -...", "a b", "a solidus with blanks is one separator"},
        Case{".-//-...", "a ? b", "adjacent separators leave an empty word"},
        Case{".-/", "a ?", "a trailing solidus"},
        Case{"/", "? ?", "a lone solidus"},
        Case{"...", "s", "punctuation that looks like Morse"},
        Case{"-", "t", "a lone hyphen"},
        Case{"-.-.--", "?", "a code the table lacks"},
        Case{"สวัสดี", "", "nothing encodable"},
        Case{"", "", "empty"},
        Case{" \t\n ", "", "white space only is encoded"},
        Case{"hi ไทย", ".... .. / ", "an empty word keeps its place"},
        Case{"ไทย ไทย", " / ", "two empty words"},
        Case{"\u3000.-\u00a0\u00a0-...\u2028", "a b", "Unicode white space is white space"},
        Case{"  .-  ", "a", "trimmed before decoding"},
        Case{"0123456789", "----- .---- ..--- ...-- ....- ..... -.... --... ---.. ----.",
             "every digit"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(MorseRoundTrip, EveryCharacterWithACodeComesBack) {
  const std::string text = "the quick brown fox, jumps over 12 lazy dogs. 34567890?";
  // The text is lower case with single blanks, and every character has a code, so encoding and
  // then decoding gives it back byte for byte; upper case or doubled blanks would not survive the
  // round trip.
  EXPECT_EQ(test::runMode("morse", test::runMode("morse", text)), text);
}

}  // namespace
}  // namespace tolvane
