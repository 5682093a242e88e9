// The five shortcuts on a real selection in a real GTK text field, driven as
// a user would: select, press, read the field and the clipboard.
#include <gtest/gtest.h>

#include <thread>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

// One row of the parameterised suite: the keys to press, the mode name (also used as the test
// name), the field's text before and after, and the log line that marks a pasted result.
struct Conversion {
  const char* keys;
  const char* mode;
  std::string text;
  std::string want;
  const char* logged;  // the line of a pasted result
};

// GoogleTest prints a failing parameter with this; printing only the mode keeps Thai, braille and
// Morse strings out of the test's name and messages.
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.mode; }

class OfflineMode : public ::testing::TestWithParam<Conversion> {};

// The clipboard is set before the field opens, so "held before" is what the program must restore.
// The checks run in the order the program acts: the log line shows the paste happened, then the
// clipboard comes back, then the field is read.
TEST_P(OfflineMode, ReplacesTheSelectionAndPutsTheClipboardBack) {
  const Conversion& c = GetParam();
  Desktop desk;
  desk.startTolvane();
  desk.setClipboard("held before");
  auto field = desk.openField(c.text);

  test::pressKeys(field.window, c.keys);
  ASSERT_TRUE(desk.waitForLog(c.logged)) << desk.log();
  // Restoring the clipboard follows the paste, so it is polled; "(none)" is printed when the
  // clipboard holds no text.
  ASSERT_TRUE(eventually([&] { return desk.clipboard() == "held before"; })) << desk.clipboard().value_or("(none)");
  EXPECT_EQ(desk.fieldText(field), c.want);
}

// The log counts characters, not bytes: "SOS" gives "... --- ...", which is 3 + 1 + 3 + 1 + 3 =
// 11, and the six-character Thai word romanizes to seven letters.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, OfflineMode,
    ::testing::Values(Conversion{"ctrl+shift+t", "swap", "l;ylfu", "สวัสดี", "swap: 6 chars -> 6 chars"},
                      Conversion{"ctrl+alt+r", "romanize", "สวัสดี", "sawatdi", "romanize: 6 chars -> 7 chars"},
                      Conversion{"ctrl+alt+b", "braille", "hello", "⠓⠑⠇⠇⠕", "braille: 5 chars -> 5 chars"},
                      Conversion{"ctrl+alt+m", "morse", "SOS", "... --- ...", "morse: 3 chars -> 11 chars"}),
    [](const auto& info) { return std::string(info.param.mode); });

// Without a network the translate shortcut must change nothing. The notification is the signal
// that the press was handled, so the clipboard is then checked at once, and no "translate: " line
// may appear.
TEST(Shortcut, TranslateWithoutNetworkLeavesFieldAndClipboardAndNotifies) {
  Desktop desk;
  desk.startTolvane();
  desk.setClipboard("held before");
  auto field = desk.openField("สวัสดี");

  test::pressKeys(field.window, "ctrl+alt+l");
  ASSERT_TRUE(eventually([&] { return !desk.notifications().empty(); })) << desk.log();
  EXPECT_NE(desk.notifications().front().find("No internet connection"), std::string::npos);
  EXPECT_EQ(desk.clipboard(), "held before");
  EXPECT_EQ(desk.log().find("translate: "), std::string::npos) << desk.log();
  EXPECT_EQ(desk.fieldText(field), "สวัสดี");
}

// The emoji have no Morse form, so the result is empty and nothing is pasted. The copy takes the
// clipboard from the process that set it, so that process ending proves the copy happened before
// the restore is awaited.
TEST(Shortcut, ResultWithNothingToPastePutsTheClipboardBackQuietly) {
  Desktop desk;
  desk.startTolvane();
  const pid_t holder = desk.setClipboard("held before");
  auto field = desk.openField("😀😀");  // no Morse code: the result is empty

  test::pressKeys(field.window, "ctrl+alt+m");
  // The copy takes the clipboard from its holder; the program then puts the text back.
  ASSERT_TRUE(desk.waitExit(holder).has_value()) << desk.log();
  ASSERT_TRUE(eventually([&] { return desk.clipboard() == "held before"; }));
  EXPECT_EQ(desk.log().find("morse: "), std::string::npos) << desk.log();
  EXPECT_TRUE(desk.notifications().empty());
  EXPECT_EQ(desk.fieldText(field), "😀😀");
}

// Pressing End leaves nothing selected, so the copy leaves the clipboard unchanged; the program
// logs that and must not paste.
TEST(Shortcut, NothingSelectedLeavesTheClipboardAlone) {
  Desktop desk;
  desk.startTolvane();
  desk.setClipboard("held before");
  auto field = desk.openField("l;ylfu");
  test::pressKeys(field.window, "End");

  test::pressKeys(field.window, "ctrl+shift+t");
  ASSERT_TRUE(desk.waitForLog("swap: clipboard did not change (nothing selected?)")) << desk.log();
  EXPECT_EQ(desk.clipboard(), "held before");
  EXPECT_EQ(desk.fieldText(field), "l;ylfu");
}

// With no text on the clipboard beforehand there is nothing to put back, so the converted text
// stays there after the paste.
TEST(Shortcut, ClipboardWithoutTextBeforeKeepsTheResult) {
  Desktop desk;
  desk.startTolvane();
  ASSERT_FALSE(desk.clipboard().has_value());
  auto field = desk.openField("l;ylfu");

  test::pressKeys(field.window, "ctrl+shift+t");
  ASSERT_TRUE(desk.waitForLog("swap: 6 chars -> 6 chars")) << desk.log();
  EXPECT_EQ(desk.fieldText(field), "สวัสดี");
  EXPECT_EQ(desk.clipboard(), "สวัสดี");
}

// Control and Shift are held down with keydown while T is tapped. The hot key fires at once, but
// no conversion may be logged until they are released.
TEST(Shortcut, CopyWaitsUntilControlAndShiftAreReleased) {
  Desktop desk;
  desk.startTolvane();
  auto field = desk.openField("l;ylfu");
  desk.run({"xdotool", "windowfocus", "--sync", field.window});

  desk.run({"xdotool", "keydown", "ctrl+shift"});
  desk.run({"xdotool", "key", "t"});
  ASSERT_TRUE(desk.waitForLog("hotkey id=1")) << desk.log();
  // Well inside the 900 ms the program waits for the release.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(desk.log().find("swap: 6 chars"), std::string::npos) << "copied while Control was held";
  desk.run({"xdotool", "keyup", "ctrl+shift"});

  ASSERT_TRUE(desk.waitForLog("swap: 6 chars -> 6 chars")) << desk.log();
  EXPECT_EQ(desk.fieldText(field), "สวัสดี");
}

// The helper program writes to the file once it holds the shortcut; waiting for that keeps it
// ahead of Tolvane's registration. The swap registration then logs a negative status, morse logs
// 0, the startup dialog lists only the taken shortcut, and morse still converts.
TEST(Shortcut, ShortcutHeldByAnotherProgramIsListedAndTheOthersWork) {
  Desktop desk;
  const auto grabbed = desk.home().parent_path() / "grabbed";
  desk.spawn({HOLD_SHORTCUT, "t"}, grabbed);
  ASSERT_TRUE(eventually([&] { return std::filesystem::file_size(grabbed) > 0; }));

  desk.startTolvane();
  EXPECT_NE(desk.log().find("RegisterEventHotKey swap = -"), std::string::npos) << desk.log();
  EXPECT_NE(desk.log().find("RegisterEventHotKey morse = 0\n"), std::string::npos) << desk.log();
  EXPECT_NE(desk.startupDialog().find("These shortcuts are used by another app:\n"
                                      "⌃⇧T  Fix keyboard layout: Thai ⇄ English\n\n"),
            std::string::npos)
      << desk.startupDialog();

  auto field = desk.openField("SOS");
  test::pressKeys(field.window, "ctrl+alt+m");
  ASSERT_TRUE(desk.waitForLog("morse: 3 chars -> 11 chars")) << desk.log();
  EXPECT_EQ(desk.fieldText(field), "... --- ...");
}

}  // namespace
}  // namespace tolvane::e2e
