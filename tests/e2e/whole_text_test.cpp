// Text that GTK cannot carry, through the program: NUL bytes in the selection
// and on the clipboard, and a megabyte selection pressed again and again.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

#include "desktop.h"

namespace tolvane::e2e {
namespace {

using namespace std::string_literals;

// Resident memory of a process in KiB, from /proc/PID/status.
long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(WholeText, SelectionWithANulIsConvertedAndPastedWhole) {
  Desktop desk;
  desk.startTolvane();
  desk.setClipboard("held before");
  auto app = desk.openByteApp("l;ylfu\0hidden tail"s);

  test::pressKeys(app.window, "ctrl+shift+t");
  ASSERT_TRUE(eventually([&] { return desk.pasteCount(app) == 1; })) << desk.log();
  EXPECT_EQ(test::readFile(app.pasted), "สวัสดี\0้รกกำื ะฟรส"s);
  EXPECT_EQ(desk.logCount("swap: 18 chars -> 18 chars"), 1u) << desk.log();
  EXPECT_TRUE(eventually([&] { return desk.clipboard() == "held before"; }));
}

TEST(WholeText, ClipboardWithANulIsPutBackByteForByte) {
  Desktop desk;
  desk.startTolvane();
  const std::string held = "keep\0this part"s;
  desk.setClipboard(held);
  auto field = desk.openField("l;ylfu");

  test::pressKeys(field.window, "ctrl+shift+t");
  ASSERT_TRUE(desk.waitForLog("swap: 6 chars -> 6 chars")) << desk.log();
  EXPECT_TRUE(eventually([&] { return desk.clipboard() == held; })) << desk.clipboard().value_or("(none)");
  EXPECT_EQ(desk.fieldText(field), "สวัสดี");
}

// Each press copies, converts and pastes a megabyte; what one press makes must
// be gone by the next, so memory after the fifteenth is close to the first.
TEST(WholeText, FifteenMegabytePressesKeepMemoryFlat) {
  std::string selection, converted;
  while (selection.size() < 1024 * 1024) {
    selection += "l;ylfu ";
    converted += "สวัสดี ";
  }
  Desktop desk;
  const pid_t program = desk.startTolvane();
  desk.setClipboard("held before");
  auto app = desk.openByteApp(selection);

  long first = 0, last = 0;
  for (int press = 1; press <= 15; ++press) {
    test::pressKeys(app.window, "ctrl+shift+t");
    ASSERT_TRUE(eventually([&] { return desk.pasteCount(app) == press; })) << "press " << press << "\n" << desk.log();
    // The clipboard is put back last: the press has been handled.
    ASSERT_TRUE(eventually([&] { return desk.clipboard() == "held before"; })) << "press " << press;
    if (press == 1) EXPECT_EQ(test::readFile(app.pasted), converted);
    last = residentKiB(program);
    if (press == 1) first = last;
  }
  std::cout << "VmRSS after press 1: " << first << " KiB, after press 15: " << last << " KiB\n";
  RecordProperty("VmRSSAfterFirstKiB", std::to_string(first));
  RecordProperty("VmRSSAfterFifteenthKiB", std::to_string(last));
  EXPECT_LT(last - first, 30 * 1024);
}

}  // namespace
}  // namespace tolvane::e2e
