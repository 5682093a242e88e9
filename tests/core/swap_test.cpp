// Layout swap: Kedmanee keys to Thai and back, direction by majority.
#include <gtest/gtest.h>

#include "run_mode.h"

namespace tolvane {
namespace {

using test::Case;

// Each row is a text, the swap expected and a why, which PrintTo prints when the row fails.
class Swap : public testing::TestWithParam<Case> {};

// The side with more letters decides the direction and only that side is re-keyed; the other is
// copied, and a tie re-keys Latin letters, as the "ab กข" row shows.
TEST_P(Swap, Converts) { EXPECT_EQ(test::runMode("swap", GetParam().text), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Swap,
    testing::Values(
        Case{"l;ylfu", "สวัสดี", "keys to Thai"},
        Case{"สวัสดี", "l;ylfu", "Thai to keys"},
        Case{"hello สวัสดี", "hello l;ylfu", "only the majority side is re-keyed"},
        Case{"ab กข", "ฟิ กข", "a tie re-keys the letters"},
        Case{"123", "ๅ/-", "no letters maps keys to Thai"},
        Case{"๑๒๓", "@#$", "Thai digits to shifted number keys"},
        Case{"ไทย 2024", "wmp 2024", "ASCII digits copied from Thai"},
        Case{"Hello, world", "็ำสสนม ไนพสก", "upper case is the shifted layer"},
        Case{"2", "/", "a key giving ASCII punctuation"},
        Case{"/", "ฝ", "that punctuation re-keys as its own key"},
        Case{"W!", "\"+", "shifted keys giving ASCII"},
        Case{"", "", "empty"},
        Case{"`~\t\nx", "`~\t\nป", "backquote, tilde and controls are copied"},
        Case{"ฯฺ์฿ฅ", "OBN&|", "shifted Thai signs back to their keys"},
        Case{"๏๎ก", "๏๎d", "Thai characters no key types are copied"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(SwapRoundTrip, EveryMappedKeyComesBack) {
  // Keys whose character is ASCII punctuation are left out: those characters
  // have no way back by design.
  const std::string keys = "1456789-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./"
                           "QERTYUIOP{ASDFGHJKL:CVBN<>?@#$%^&*()_|";
  // Every key in the string maps to a Thai character, so the whole text is on the keys side and
  // turns into Thai in one pass.
  const std::string thai = test::runMode("swap", keys);
  // The Thai text swaps back to the same keys. A key such as 2 is left out because it gives "/",
  // which would then swap on to ฝ rather than back to 2.
  EXPECT_EQ(test::runMode("swap", thai), keys);
}

}  // namespace
}  // namespace tolvane
