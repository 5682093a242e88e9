// The general pasteboard over the X CLIPBOARD, against real clients (xclip),
// with the calling thread never running the event loop.
#include <gtest/gtest.h>


#include "pasteboard_client.h"
#include "process.h"

namespace tolvane::test {
namespace {

// Each xclip -quiet stays running as the CLIPBOARD owner serving its stdin text. Every new owner
// must raise the count. When the second owner is stopped, the board reads nullopt rather than
// falling back to the first copy.
TEST(Pasteboard, OutsideCopiesRaiseTheCountAndAreRead) {
  Pasteboard board;
  EXPECT_EQ(board.text(), std::nullopt) << "nobody owns the clipboard yet";

  // The count is taken before xclip starts, so its takeover cannot be missed.
  long before = board.changeCount();
  auto first = std::make_unique<Process>(std::vector<std::string>{"xclip", "-quiet", "-selection", "clipboard"},
                                         "", "first copy");
  ASSERT_TRUE(board.changesFrom(before));
  EXPECT_EQ(board.text(), "first copy");

  before = board.changeCount();
  Process second({"xclip", "-quiet", "-selection", "clipboard"}, "", "สองครั้ง second");
  ASSERT_TRUE(board.changesFrom(before));
  EXPECT_EQ(board.text(), "สองครั้ง second");

  before = board.changeCount();
  // Stopping the current owner is itself a change the count must report.
  second.stop();
  ASSERT_TRUE(board.changesFrom(before)) << "the owner went away";
  EXPECT_EQ(board.text(), std::nullopt);
}

TEST(Pasteboard, OwnTextIsServedWholeWhileTheCallerSleeps) {
  Pasteboard board;
  std::string large;
  while (large.size() < 1024 * 1024) large += "line " + std::to_string(large.size()) + " ข้อความยาว\n";

  long before = board.changeCount();
  board.set(large);
  // set raises the count itself, with no round trip through the server.
  EXPECT_NE(board.changeCount(), before) << "counted at once, not when the server reports it";

  // Only this thread could serve the text if serving needed it: it is
  // blocked in waiting for xclip.
  EXPECT_EQ(output({"xclip", "-o", "-selection", "clipboard"}), large);
  EXPECT_EQ(board.text(), large);
}

TEST(Pasteboard, EmptyTextIsTextAndClearedContentsAreNone) {
  Pasteboard board;
  board.set("");
  EXPECT_EQ(board.text(), "");

  ObjcClient& rt = objc();
  Id general = rt.sendClass<Id>("NSPasteboard", "generalPasteboard");
  long before = board.changeCount();
  // clearContents returns the new count, which must exceed the earlier one.
  EXPECT_GT(rt.send<long>(general, "clearContents"), before);
  EXPECT_EQ(board.text(), std::nullopt);

  // Only plain UTF-8 text is accepted: writing public.html returns false, and reading it gives
  // nil.
  EXPECT_FALSE(
      (rt.send<bool, Id, Id>(general, "setString:forType:", rt.nsString("x"), rt.nsString("public.html"))));
  EXPECT_EQ(rt.send<Id>(general, "stringForType:", rt.nsString("public.html")), nullptr);
}

// After our own set, an outside owner wins: both the board and xclip -o report its text.
TEST(Pasteboard, AnOutsideCopyTakesOverOurText) {
  Pasteboard board;
  board.set("ours");
  long before = board.changeCount();
  Process xclip({"xclip", "-quiet", "-selection", "clipboard"}, "", "theirs");
  ASSERT_TRUE(board.changesFrom(before));
  EXPECT_EQ(board.text(), "theirs");
  EXPECT_EQ(output({"xclip", "-o", "-selection", "clipboard"}), "theirs");
}

}  // namespace
}  // namespace tolvane::test
