// The status item and its menu on a real X server, clicked with xdotool
// while the application's event loop runs.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "frameworks.h"
#include "process.h"
#include "run_loop.h"

namespace tolvane::test {
namespace {

// -1 marks values never read from xdotool.
struct Geometry {
  int x = -1, y = -1, width = -1, height = -1;
};

// The visible window with this exact name, or "" when none shows up in time.
std::string findWindow(const std::string& name, std::chrono::milliseconds patience = 20s) {
  std::string id;
  eventually(
      [&] {
        id = output({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
        return !id.empty();
      },
      patience);
  return id.substr(0, id.find('\n'));
}

Geometry geometryOf(const std::string& window) {
  std::map<std::string, int> values;
  std::string text = output({"xdotool", "getwindowgeometry", "--shell", window});
  // Parses the KEY=VALUE lines of --shell output, skipping WINDOW, which is an id; a key that
  // never appears reads as 0 through the map's default.
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = text.substr(start, end - start);
    auto eq = line.find('=');
    if (eq != std::string::npos && line.substr(0, eq) != "WINDOW")
      values[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
  }
  return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

// (No --sync: it waits for a move, and the pointer may already be there.)
void clickAt(int x, int y) {
  // Waiting for xdotool (20 s by default) means the click was sent before the next step looks.
  Process({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}).wait();
}

// Written by pick, the plain-function body installed for pick:, so the tests can see the sender
// and the number of calls.
Id picked = nullptr;
int picks = 0;
void pick(Id, Sel, Id sender) {
  picked = sender;
  ++picks;
}

// The menu the program builds, in small: an information line, a separator,
// a disabled line, an action, a disabled item that has an action, and an
// action with a key equivalent.
struct StatusMenu {
  ObjcClient& rt = frameworks().runtime;
  Id target;
  Id action;
  Id quit;
  StatusMenu() {
    // Registers a runtime class whose pick: method has type v@:@: void return, self, _cmd and one
    // object argument.
    Class cls = rt.allocateClassPair(rt.getClass("NSObject"), "StatusMenuTestTarget", 0);
    rt.addMethod(cls, rt.sel("pick:"), imp(pick), "v@:@");
    rt.registerClassPair(cls);
    target = rt.send<Id>(cls, "new");
    Id menu = rt.send<Id, Id>(rt.sendClass<Id>("NSMenu", "alloc"), "initWithTitle:", rt.nsString("Tolvane"));
    // With autoenabling off, setEnabled: alone decides which items respond.
    rt.send<void, bool>(menu, "setAutoenablesItems:", false);
    // The target is set only on items with an action; the item is returned so tests can compare it
    // with the sender.
    auto add = [&](const char* title, const char* selector, bool enabled, const char* key = "") {
      Id item = rt.send<Id, Id, Sel, Id>(rt.sendClass<Id>("NSMenuItem", "alloc"),
                                         "initWithTitle:action:keyEquivalent:", rt.nsString(title),
                                         selector ? rt.sel(selector) : nullptr, rt.nsString(key));
      if (selector) rt.send<void, Id>(item, "setTarget:", target);
      if (!enabled) rt.send<void, bool>(item, "setEnabled:", false);
      rt.send<void, Id>(menu, "addItem:", item);
      return item;
    };
    add("Tolvane · Quenmora — select text, then press", nullptr, false);
    rt.send<void, Id>(menu, "addItem:", rt.sendClass<Id>("NSMenuItem", "separatorItem"));
    add("⌃⇧T  สลับแป้น ไทย ⇄ อังกฤษ", nullptr, false);
    action = add("Open Quenmora", "pick:", true);
    add("Switched off", "pick:", false);
    quit = add("Quit Tolvane", "pick:", true, "q");

    // -1.0 is AppKit's variable status item length.
    Id item = rt.send<Id, double>(rt.sendClass<Id>("NSStatusBar", "systemStatusBar"), "statusItemWithLength:", -1.0);
    // The extra retain keeps the status item alive after this constructor's local goes out of
    // scope.
    rt.send<Id>(item, "retain");
    rt.send<void, Id>(rt.send<Id>(item, "button"), "setTitle:", rt.nsString("⇄"));
    rt.send<void, Id>(item, "setMenu:", menu);
  }
};

// Rows from y = 0: items 24 px, the separator 8 px.
constexpr int kActionRowMiddle = 24 + 8 + 24 + 12;
constexpr int kDisabledActionRowMiddle = kActionRowMiddle + 24;
constexpr int kMenuHeight = 24 + 8 + 24 + 24 + 24 + 24;

// Drives the screen from another thread while the main thread runs the loop.
void driveWhileRunning(const std::function<void()>& steps) {
  // The event loop must run on the main thread, so the steps run here and stop the loop when they
  // finish, even after an early return.
  std::thread driver([&] {
    steps();
    frameworks().stopEventLoop();
  });
  // The 90 s watchdog stops the loop if the driver hangs.
  runApplicationFor(90s);
  driver.join();
}

TEST(StatusMenu, ItemClickSendsTheActionToTheTargetWithTheItem) {
  StatusMenu status;
  Geometry bar, menu;
  std::string menuAfterDisabledClick, menuAfterPick;
  driveWhileRunning([&] {
    std::string statusWindow = findWindow("Tolvane status item");
    // An early return leaves the geometry at -1, so the expectations fail instead of clicking
    // blindly.
    if (statusWindow.empty()) return;
    bar = geometryOf(statusWindow);
    clickAt(bar.x + bar.width / 2, bar.y + bar.height / 2);
    std::string menuWindow = findWindow("Tolvane menu");
    if (menuWindow.empty()) return;
    menu = geometryOf(menuWindow);
    // The disabled row that has an action is clicked first; the menu must still be found within 1
    // s.
    clickAt(menu.x + 20, menu.y + kDisabledActionRowMiddle);
    menuAfterDisabledClick = findWindow("Tolvane menu", 1s);
    clickAt(menu.x + 20, menu.y + kActionRowMiddle);
    eventually([] { return picks > 0; });
    // A patience of 0s makes each findWindow a single query inside eventually's own loop.
    eventually([&] { return findWindow("Tolvane menu", 0s).empty(); });
    menuAfterPick = findWindow("Tolvane menu", 0s);
  });

  // 1280 is the width of the private server's screen.
  EXPECT_EQ(bar.x + bar.width, 1280) << "at the right edge";
  EXPECT_EQ(bar.y, 0) << "at the top";
  EXPECT_EQ(menu.x + menu.width, bar.x + bar.width) << "right-aligned with the status window";
  EXPECT_EQ(menu.y, bar.y + bar.height) << "directly below it";
  EXPECT_GE(menu.width, 260);
  EXPECT_EQ(menu.height, kMenuHeight);
  EXPECT_FALSE(menuAfterDisabledClick.empty()) << "a disabled item leaves the menu open";
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(picked, status.action) << "the item is the sender";
  EXPECT_TRUE(menuAfterPick.empty()) << "picking closes the menu";
}

TEST(StatusMenu, EscapeAndClicksOutsideDismissAndTheKeyEquivalentPicks) {
  StatusMenu status;
  bool closedByEscape = false, closedByClick = false;
  int picksWhileDismissing = -1;
  driveWhileRunning([&] {
    std::string statusWindow = findWindow("Tolvane status item");
    if (statusWindow.empty()) return;
    Geometry bar = geometryOf(statusWindow);
    clickAt(bar.x + bar.width / 2, bar.y + bar.height / 2);
    if (findWindow("Tolvane menu").empty()) return;
    Process({"xdotool", "key", "Escape"}).wait();
    closedByEscape = eventually([] { return findWindow("Tolvane menu", 0s).empty(); });

    clickAt(bar.x + bar.width / 2, bar.y + bar.height / 2);
    if (findWindow("Tolvane menu").empty()) return;
    // A click far from the status item at the top right and from its menu below it.
    clickAt(200, 600);
    closedByClick = eventually([] { return findWindow("Tolvane menu", 0s).empty(); });
    // Recorded before ctrl+q, so a dismissal that picked an item would show up as nonzero.
    picksWhileDismissing = picks;

    clickAt(bar.x + bar.width / 2, bar.y + bar.height / 2);
    if (findWindow("Tolvane menu").empty()) return;
    // ctrl+q must match the quit item's "q" key equivalent.
    Process({"xdotool", "key", "ctrl+q"}).wait();
    eventually([] { return picks > 0; });
  });
  EXPECT_TRUE(closedByEscape);
  EXPECT_TRUE(closedByClick);
  EXPECT_EQ(picksWhileDismissing, 0);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(picked, status.quit) << "Control+Q, as Command is Control here";
}

}  // namespace
}  // namespace tolvane::test
