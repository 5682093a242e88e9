// The start-up dialog's message as the user reads it.
#include <gtest/gtest.h>

#include "shell/hotkeys.h"
#include "shell/startup.h"

namespace tolvane {
namespace {

// The full expected text when no shortcut is taken and trust is granted, apart from the closing
// line: the header, then one line per shortcut. Both cases share it, so only what follows the
// labels differs.
const std::string kHeaderAndLabels =
    "Tolvane is ready.\n\nSelect text, then press a shortcut:\n"
    "\n⌃⇧T  Fix keyboard layout: Thai ⇄ English"
    "\n⌃⌥R  Romanize Thai / Thai reading"
    "\n⌃⌥B  Braille"
    "\n⌃⌥M  Morse code"
    "\n⌃⌥L  Translate Thai ⇄ English (online)";
const std::string kClosing = "\n\nSee the shortcuts, restart or quit Tolvane from the ⇄ icon in the menu bar.";

class StartupDialog : public ::testing::Test {
 protected:
  // Fills the shortcut labels once for the whole suite. The second case reads hotKeys[].label, so
  // it needs this to have run.
  static void SetUpTestSuite() { setHotKeyLabels(); }
};

TEST_F(StartupDialog, AllShortcutsAndTrustedShowsOnlyHeaderLabelsAndClosing) {
  // An empty list of unavailable shortcuts together with trust adds nothing between the labels and
  // the closing line.
  EXPECT_EQ(startupDialogText({}, true), kHeaderAndLabels + kClosing);
}

TEST_F(StartupDialog, UnavailableShortcutsThenMissingPermissionBeforeClosing) {
  // Indices 1 and 3 give the Romanize and Morse labels. The expected text lists them in that order
  // under the "used by another app" heading, and passing false adds the permission step after
  // them.
  std::vector<std::string> unavailable = {hotKeys[1].label, hotKeys[3].label};
  EXPECT_EQ(startupDialogText(unavailable, false),
            kHeaderAndLabels +
                "\n\nThese shortcuts are used by another app:\n⌃⌥R  Romanize Thai / Thai reading\n⌃⌥M  Morse code"
                "\n\nOne step left: open System Settings › Privacy & Security › Accessibility and switch Tolvane on." +
                kClosing);
}

}  // namespace
}  // namespace tolvane
