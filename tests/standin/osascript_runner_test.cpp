/*
 * Checks the program run as STANDIN_OSASCRIPT. Only a single -e script of the dialog and
 * notification forms it accepts is run; anything else fails with no output and no side effect.
 * Without DISPLAY a dialog fails silently. With a private Xvfb, the test finds the dialog window
 * by title and presses keys with xdotool while the runner waits on another thread. It then
 * compares the printed answer and the status.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "i18n/catalogue.h"
#include "run_standin.h"
#include "shell/dialogs.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace tolvane {
namespace {

using test::Outcome;

// The script is always the only -e argument.
Outcome runScript(const std::string& script) { return test::runStandin(STANDIN_OSASCRIPT, {"-e", script}); }

const std::string kRunningDialog = T(
    "button returned of (display dialog \"Tolvane กำลังทำงานอยู่แล้ว\\n\\nต้องการปิด Tolvane ไหม?\" "
    "with title \"Tolvane\" buttons {\"ยกเลิก\", \"ปิด Tolvane\"} default button 2)");

TEST(OsascriptRunner, RefusesOtherScriptsAndArgumentsWithoutRunningThem) {
  test::TempDir dir;
  const std::string marker = (dir / "ran").string();
  const std::vector<std::vector<std::string>> calls = {
      {"-e", "do shell script \"touch " + marker + "\""},
      {"-e", "display dialog \"a\" & (do shell script \"touch " + marker + "\")"},
      {"-e", "display dialog \"a\"", "-e", "do shell script \"touch " + marker + "\""},
      {"-l", "JavaScript", "-e", "1"},
      {},
  };
  // The marker file appears only if some do shell script part ran; every list, the empty one
  // included, must print nothing and end nonzero.
  for (const auto& args : calls) {
    Outcome out = test::runStandin(STANDIN_OSASCRIPT, args);
    EXPECT_EQ(out.output, "") << args.size();
    EXPECT_NE(out.status, 0) << args.size();
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(OsascriptRunner, WithoutADisplayADialogAnswersNothing) {
  unsetenv("DISPLAY");
  // With no display the dialog gives no answer and a nonzero status instead of blocking.
  Outcome out = runScript(kRunningDialog);
  EXPECT_EQ(out.output, "");
  EXPECT_NE(out.status, 0);
}

TEST(OsascriptRunner, NotificationReturnsWithoutAnswer) {
  // The message holds a double quote and a parenthesised expression; a notification still prints
  // nothing and returns 0.
  Outcome out = runScript("display notification " + q("done \" & (x)") + " with title \"Tolvane\"");
  EXPECT_EQ(out.output, "");
  EXPECT_EQ(out.status, 0);
}

// Shows `script` on the private display, waits for the window titled `title`,
// presses `keys` and returns what the runner printed.
Outcome answer(const std::string& script, const std::string& title, const std::string& keys) {
  // The runner blocks until the dialog is answered, so it runs on its own thread; capturing by
  // reference holds because running.get() returns before `script` goes out of scope.
  auto running = std::async(std::launch::async, [&] { return runScript(script); });
  std::string window = test::waitForWindow(title);
  EXPECT_FALSE(window.empty()) << "no window titled " << title;
  if (!window.empty()) test::pressKeys(window, keys);
  Outcome out = running.get();
  // Checked after the runner returned, so answering must also close the window.
  EXPECT_TRUE(test::waitForNoWindow(title)) << "the dialog stayed on screen";
  return out;
}

TEST(OsascriptRunner, DialogOnScreenAnswersWithTheClickedButton) {
  test::Xvfb x;
  // Stops the test when the server gave no display, since every case needs a window.
  ASSERT_TRUE(x.running());
  struct Case {
    std::string script;
    std::string title;
    std::string keys;
    Outcome expected;
  };
  // Return takes the default button 2. Tab Return takes button 1, which in the first dialog ends
  // like Escape with status 1 and no output. The last script lacks `button returned of`, so the
  // whole record `button returned:OK` is printed. Its message carries do shell script text that
  // must only be shown.
  const Case cases[] = {
      {kRunningDialog, "Tolvane", "Return", {"Quit Tolvane", 0}},
      {kRunningDialog, "Tolvane", "Tab Return", {"", 1}},  // Cancel
      {kRunningDialog, "Tolvane", "Escape", {"", 1}},
      {T("button returned of (display dialog \"Tolvane ต้องได้รับอนุญาตก่อนใช้งาน (ครั้งเดียว)\\n\\nเปิด "
         "System Settings › Privacy & Security › Accessibility (บาง macOS ชื่อ Device Control and "
         "Data Access) แล้วเปิดสวิตช์ Tolvane\\n\\nเปิดสวิตช์แล้ว กด รีสตาร์ต Tolvane\" with title "
         "\"Tolvane\" buttons {\"เปิด System Settings\", \"รีสตาร์ต Tolvane\"} default button 2)"),
       "Tolvane", "Tab Return", {"Open System Settings", 0}},
      {"display dialog " + q("Could not load \" & (do shell script \"id\") & \"") +
           T(" with title \"Tolvane\" buttons {\"ตกลง\"} default button 1 with icon caution"),
       "Tolvane", "Return", {"button returned:OK", 0}},
  };
  // Each case goes through answer, which also requires its window to close.
  for (const Case& c : cases) {
    Outcome out = answer(c.script, c.title, c.keys);
    EXPECT_EQ(out.output, c.expected.output) << c.keys << "\n" << c.script;
    EXPECT_EQ(out.status, c.expected.status) << c.keys << "\n" << c.script;
  }
}

}  // namespace
}  // namespace tolvane
