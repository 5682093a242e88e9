// Synthetic ⌘C and ⌘V posted into a real GTK text field (zenity), and the
// modifier state read back from the server.
#include <gtest/gtest.h>

#include <thread>

#include "pasteboard_client.h"
#include "process.h"
#include "support/temp_dir.h"

namespace tolvane::test {
namespace {

constexpr std::uint64_t kShift = 0x20000, kControl = 0x40000, kOption = 0x80000;

void xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  Process(args).wait();
}

// A key held down by another client, as a user holds one, until released.
// (xdotool lets its keys go when it ends normally, so it waits meanwhile.)
class HeldKey {
 public:
  explicit HeldKey(std::string key) : key_(std::move(key)), holder_({"xdotool", "keydown", key_, "sleep", "120"}) {}
  ~HeldKey() {
    holder_.stop();
    xdotool({"keyup", key_});
  }

 private:
  std::string key_;
  Process holder_;
};

TEST(KeyEvents, FlagsStateFollowsTheHeldModifiers) {
  Frameworks& fw = frameworks();
  const struct {
    const char* key;
    std::uint64_t flag;
  } cases[] = {{"shift", kShift}, {"ctrl", kControl}, {"alt", kOption}};
  for (const auto& c : cases) {
    {
      HeldKey held(c.key);
      EXPECT_TRUE(eventually([&] { return fw.CGEventSourceFlagsState(1) == c.flag; })) << c.key;
    }
    EXPECT_TRUE(eventually([&] { return fw.CGEventSourceFlagsState(1) == 0; })) << c.key;
  }
}

TEST(KeyEvents, CommandCopiesAndPastesInAGtkFieldDespiteAHeldModifier) {
  Frameworks& fw = frameworks();
  Pasteboard board;
  TempDir dir;
  Process zenity({"zenity", "--entry", "--text", "t", "--entry-text", "hello world"}, (dir / "out").string());
  std::string window = output({"xdotool", "search", "--sync", "--onlyvisible", "--class", "zenity"}, 30s);
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty());
  xdotool({"windowfocus", "--sync", window});
  xdotool({"key", "--clearmodifiers", "ctrl+a"});

  {
    // The user still holds Option: it must not reach the field with the
    // copy, and it is still held afterwards.
    HeldKey option("alt");
    ASSERT_TRUE(eventually([&] { return fw.CGEventSourceFlagsState(1) == kOption; }));
    long before = board.changeCount();
    fw.pressCommand(8);
    ASSERT_TRUE(board.changesFrom(before)) << "⌘C copied nothing";
    EXPECT_EQ(board.text(), "hello world");
    EXPECT_EQ(fw.CGEventSourceFlagsState(1), kOption);
  }

  board.set("สวัสดี pasted");
  fw.pressCommand(9);
  // The field fetches the pasted text asynchronously; like the program after
  // its own paste, give it time before the next key.
  std::this_thread::sleep_for(400ms);
  xdotool({"key", "Return"});
  ASSERT_EQ(zenity.wait(30s), 0);
  EXPECT_EQ(readFile(dir / "out"), "สวัสดี pasted\n");
}

}  // namespace
}  // namespace tolvane::test
