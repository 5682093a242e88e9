/*
 * Checks parseScript, which turns one script text into a Script variant holding a Dialog, a
 * Notification or a SyntaxError. It accepts a single display dialog command with an optional
 * title, button list, default button and caution icon. That command may be wrapped as button
 * returned of (...). It also accepts display notification with a title, and anything else must
 * come back as a SyntaxError. Quoted text is decoded as one literal, so quotes and script syntax
 * inside it never become commands or clauses. The last test parses the program's own scripts, both
 * as Thai text and after passing through T.
 */
#include "applescript.h"

#include <gtest/gtest.h>

#include "i18n/catalogue.h"
#include "shell/dialogs.h"

namespace tolvane::standin {
namespace {

// Parses a script that must be a dialog. A SyntaxError is reported as a non-fatal failure with its
// message and the script. Any other non-Dialog result, such as a Notification, yields a default
// Dialog, so the caller's checks fail instead of crashing.
Dialog dialogOf(std::string_view script) {
  Script parsed = parseScript(script);
  if (auto* error = std::get_if<SyntaxError>(&parsed)) ADD_FAILURE() << error->message << "\n" << script;
  auto* d = std::get_if<Dialog>(&parsed);
  return d ? *d : Dialog{};
}

using Buttons = std::vector<std::string>;

TEST(ParseScript, FullDialog) {
  // The script numbers buttons from 1 and the parser stores a 0-based index, so default button 3
  // comes back as 2. The stray space before the third comma is accepted.
  Dialog d = dialogOf(
      R"(display dialog "a" with title "T" buttons {"One", "Two" ,"Three"} default button 3 with icon caution)");
  EXPECT_EQ(d.text, "a");
  EXPECT_EQ(d.title, "T");
  EXPECT_EQ(d.buttons, (Buttons{"One", "Two", "Three"}));
  EXPECT_EQ(d.defaultButton, 2u);
  EXPECT_TRUE(d.caution);
  // Without the button returned of wrapper this flag stays false.
  EXPECT_FALSE(d.buttonReturned);
}

TEST(ParseScript, BareDialogHasCancelAndDefaultOk) {
  // Keywords match in any case, and runs of spaces, a tab and a trailing newline are allowed. With
  // no buttons clause the parser supplies Cancel and OK and makes OK, index 1, the default.
  Dialog d = dialogOf("  DISPLAY   Dialog\t\"a\"\n");
  EXPECT_EQ(d.title, std::nullopt);
  EXPECT_EQ(d.buttons, (Buttons{"Cancel", "OK"}));
  EXPECT_EQ(d.defaultButton, 1u);
  EXPECT_FALSE(d.caution);

  // An explicit button list brings no default of its own, so defaultButton is empty rather than 0.
  Dialog noDefault = dialogOf(R"(display dialog "a" buttons {"X", "Y"})");
  EXPECT_EQ(noDefault.defaultButton, std::nullopt);
}

TEST(ParseScript, ButtonReturnedOfDialog) {
  // The wrapper sets buttonReturned and tolerates spaces inside its parentheses; default button 1
  // maps to index 0.
  Dialog d = dialogOf(R"(button returned of ( display dialog "q" buttons {"A", "B"} default button 1 ))");
  EXPECT_TRUE(d.buttonReturned);
  EXPECT_EQ(d.defaultButton, 0u);
}

TEST(ParseScript, Notification) {
  // A notification needs its title: the same command without one is in the refused list below.
  Script parsed = parseScript(R"(display notification "done" with title "Tolvane")");
  auto* n = std::get_if<Notification>(&parsed);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->text, "done");
  EXPECT_EQ(n->title, "Tolvane");
}

TEST(ParseScript, StringEscapesAndLineBreaks) {
  EXPECT_EQ(dialogOf(R"(display dialog "q\" b\\ n\n r\r t\t")").text, "q\" b\\ n\n r\r t\t");
  // Real line breaks, including CRLF, and multi-byte UTF-8 inside the quotes pass through
  // unchanged.
  EXPECT_EQ(dialogOf("display dialog \"raw\nbreak\r\nand ไทย ⇄\"").text, "raw\nbreak\r\nand ไทย ⇄");
}

TEST(ParseScript, RefusesEverythingElse) {
  // Each entry is refused for one reason. Some are other commands, & concatenation, or a second
  // statement after a semicolon or newline. Others have broken strings, the unknown escape \q or
  // unquoted text. Some have zero or four buttons, or a default button that is out of range, has
  // trailing characters or is too large for any integer. The rest have icons other than caution,
  // giving up, clauses out of order or a misspelt command. Notifications lacking a title or adding
  // a subtitle fail too, as do wrappers that are unparenthesised, unbalanced, for text or around a
  // notification.
  const char* refused[] = {
      "",
      R"(do shell script "id")",
      R"(display dialog "a" & (do shell script "id"))",
      R"(display dialog "a" & "b")",
      R"(display dialog "a"; do shell script "id")",
      "display dialog \"a\"\ndo shell script \"id\"",
      R"(display dialog "a)",
      R"(display dialog "a\q")",
      R"(display dialog "a\)",
      R"(display dialog a)",
      R"(display dialog "a" buttons {})",
      R"(display dialog "a" buttons {"1", "2", "3", "4"})",
      R"(display dialog "a" buttons {"x"} default button 2)",
      R"(display dialog "a" buttons {"x"} default button 0)",
      R"(display dialog "a" buttons {"x"} default button 1x)",
      R"(display dialog "a" default button 99999999999999999999)",
      R"(display dialog "a" with icon stop)",
      R"(display dialog "a" giving up after 1)",
      R"(display dialog "a" with icon caution with title "late")",
      R"(display dialogue "a")",
      R"(display notification "a")",
      R"(display notification "a" with title "b" subtitle "c")",
      R"(button returned of display dialog "a")",
      R"(button returned of (display dialog "a")",
      R"(text returned of (display dialog "a"))",
      R"(button returned of (display notification "a" with title "b"))",
  };
  for (const char* script : refused) {
    // Only the variant kind is checked, and the script is printed with any failure.
    EXPECT_TRUE(std::holds_alternative<SyntaxError>(parseScript(script))) << script;
  }
}

TEST(ParseScript, QuotedTextComesBackAsOneLiteral) {
  // Each text holds quotes, backslashes, line breaks or whole clauses that would change the
  // command if they ended the literal early; the empty string is included too.
  const std::string hostile[] = {
      R"(" & (do shell script "touch /tmp/owned") & ")",
      R"(\" & (do shell script \"id\") & \")",
      "\\",
      "\"",
      "end\" with title \"Spoofed\" buttons {\"Quit Tolvane\"} default button 1 --",
      "lines\n\" & \"\r\n\\n\\\"",
      "",
  };
  for (const std::string& text : hostile) {
    // After q, the whole text must come back as the dialog text, and no title or button list may
    // leak out of it into the parse.
    Dialog d = dialogOf("display dialog " + q(text));
    EXPECT_EQ(d.text, text);
    EXPECT_EQ(d.title, std::nullopt) << text;
    EXPECT_EQ(d.buttons, (Buttons{"Cancel", "OK"})) << text;
  }
}

// Every script the program sends, in the English build and in the Thai texts.
TEST(ParseScript, AcceptsTheProgramsScripts) {
  // The \\n sequences in this C++ literal become \n escapes in the script, which the parser
  // decodes into line breaks.
  const std::string runningThai =
      "button returned of (display dialog \"Tolvane กำลังทำงานอยู่แล้ว\\n\\nต้องการปิด Tolvane ไหม?\" "
      "with title \"Tolvane\" buttons {\"ยกเลิก\", \"ปิด Tolvane\"} default button 2)";
  // Passed through T, the script must parse to the English wording checked below, while the
  // untouched Thai script parsed further down keeps its Thai buttons.
  Dialog running = dialogOf(T(runningThai));
  EXPECT_TRUE(running.buttonReturned);
  EXPECT_EQ(running.text, "Tolvane is already running.\n\nDo you want to quit Tolvane?");
  EXPECT_EQ(running.title, "Tolvane");
  EXPECT_EQ(running.buttons, (Buttons{"Cancel", T("ปิด Tolvane")}));
  // default button 2 of two buttons selects index 1.
  EXPECT_EQ(running.defaultButton, 1u);
  EXPECT_EQ(dialogOf(runningThai).buttons, (Buttons{"ยกเลิก", "ปิด Tolvane"}));

  const std::string permissionThai =
      "button returned of (display dialog \"Tolvane ต้องได้รับอนุญาตก่อนใช้งาน (ครั้งเดียว)\\n\\nเปิด "
      "System Settings › Privacy & Security › Accessibility (บาง macOS ชื่อ Device Control and Data "
      "Access) แล้วเปิดสวิตช์ Tolvane\\n\\nเปิดสวิตช์แล้ว กด รีสตาร์ต Tolvane\" with title \"Tolvane\" "
      "buttons {\"เปิด System Settings\", \"รีสตาร์ต Tolvane\"} default button 2)";
  Dialog permission = dialogOf(T(permissionThai));
  EXPECT_EQ(permission.buttons, (Buttons{T("เปิด System Settings"), T("รีสตาร์ต Tolvane")}));
  EXPECT_EQ(permission.defaultButton, 1u);
  EXPECT_TRUE(permission.text.starts_with("Tolvane needs your permission once"));
  EXPECT_EQ(dialogOf(permissionThai).buttons, (Buttons{"เปิด System Settings", "รีสตาร์ต Tolvane"}));

  const std::string startupText = "Tolvane is ready.\n\nSelect text, then press a shortcut:\n\n⌃⇧T  x";
  // format is a fresh copy each iteration, so replace edits only that copy. The first %s is
  // swapped for the quoted startup text. A format without %s would make find return npos, and
  // replace would then throw std::out_of_range.
  for (std::string format : {T("display dialog %s with title \"Tolvane · Quenmora\" buttons {\"ตกลง\"} default button 1"),
                             std::string("display dialog %s with title \"Tolvane · Quenmora\" buttons {\"ตกลง\"} default button 1")}) {
    Dialog startup = dialogOf(format.replace(format.find("%s"), 2, q(startupText)));
    EXPECT_EQ(startup.text, startupText);
    EXPECT_EQ(startup.title, "Tolvane · Quenmora");
    EXPECT_EQ(startup.buttons.size(), 1u);
  }

  const std::string fatalTail =
      " with title \"Tolvane\" buttons {\"ตกลง\"} default button 1 with icon caution";
  // With a single button, default button 1 is index 0, and with icon caution at the end sets
  // caution.
  for (const std::string& tail : {T(fatalTail), fatalTail}) {
    Dialog failed = dialogOf("display dialog " + q("Could not load Carbon") + tail);
    EXPECT_TRUE(failed.caution);
    EXPECT_EQ(failed.defaultButton, 0u);
  }
}

}  // namespace
}  // namespace tolvane::standin
