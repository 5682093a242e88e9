// Hot keys grabbed on a real X server and pressed by another client.
#include <gtest/gtest.h>
// Xlib after GoogleTest: Xlib defines None as a macro.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <vector>

#include "frameworks.h"
#include "process.h"
#include "run_loop.h"

namespace tolvane::test {
namespace {

// Modifier masks as RegisterEventHotKey takes them, for Control with Shift and for Control with
// Option.
constexpr std::uint32_t kControlShift = 0x1200, kControlOption = 0x1800;
// The status RegisterEventHotKey answers when the combination is already grabbed, by this process
// or by another client.
constexpr std::int32_t kHotKeyExists = -9878;

// Written by onHotKey, which gets no user data, so the ids are kept here for the test to read
// after the loop ends.
std::vector<EventHotKeyID> pressed;
// The handler stops the loop only when the count equals this exactly; at 0 it never does, since
// the size is at least 1 after a push.
std::size_t pressesToWaitFor = 0;

std::intptr_t onHotKey(void*, void* event, void*) {
  EventHotKeyID id{};
  // The status is ignored: a failed read leaves the zeroed id, which then fails the id check.
  frameworks().GetEventParameter(event, fourCC("----"), fourCC("hkid"), nullptr, sizeof id, nullptr, &id);
  pressed.push_back(id);
  if (pressed.size() == pressesToWaitFor) frameworks().stopEventLoop();
  return 0;
}

// The hot-key reference is dropped; only the status is returned, 0 on success.
std::int32_t registerHotKey(std::uint32_t macKey, std::uint32_t modifiers, std::uint32_t id) {
  Frameworks& fw = frameworks();
  void* ref = nullptr;
  return fw.RegisterEventHotKey(macKey, modifiers, {fourCC("TVhk"), id}, fw.GetApplicationEventTarget(), 0, &ref);
}

TEST(HotKeys, PressReachesTheHandlerWithItsIdWhateverTheLocks) {
  Frameworks& fw = frameworks();
  EventTypeSpec hotKeyPressed{fourCC("keyb"), 5};
  void* handlerRef = nullptr;
  ASSERT_EQ(fw.InstallEventHandler(fw.GetApplicationEventTarget(), onHotKey, 1, &hotKeyPressed, nullptr,
                                   &handlerRef),
            0);
  ASSERT_EQ(registerHotKey(0x11, kControlShift, 1), 0);   // ⌃⇧T
  ASSERT_EQ(registerHotKey(0x0B, kControlOption, 3), 0);  // ⌃⌥B

  pressesToWaitFor = 4;
  // Traced: ctrl+b is not registered, ⌃⇧T gives 1 and ⌃⌥B gives 3. Then Caps Lock goes on, ⌃⌥B
  // gives 3 and Caps Lock goes off. Then Num Lock goes on, ⌃⇧T gives 1 and Num Lock goes off. Each
  // lock key is pressed twice so the lock ends where it began, and the expected ids are 1, 3, 3,
  // 1.
  Process presses({"xdotool", "key", "--delay", "50", "ctrl+b", "ctrl+shift+t", "ctrl+alt+b", "Caps_Lock",
                   "ctrl+alt+b", "Caps_Lock", "Num_Lock", "ctrl+shift+t", "Num_Lock"});
  // The handler stops the loop at the fourth press.
  runApplicationFor(30s);

  ASSERT_EQ(pressed.size(), 4u) << "ctrl+b is no hot key; every other press is one";
  const std::uint32_t expected[] = {1, 3, 3, 1};
  for (std::size_t i = 0; i < pressed.size(); ++i) {
    EXPECT_EQ(pressed[i].signature, fourCC("TVhk"));
    EXPECT_EQ(pressed[i].id, expected[i]) << "press " << i;
  }
}

TEST(HotKeys, KeyTakenElsewhereAnswersHotKeyExists) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  // Grabs M with Control and Mod1 on the root window. XSync waits until the server has the grab,
  // so the registration below meets it.
  XGrabKey(other, XKeysymToKeycode(other, XK_m), ControlMask | Mod1Mask, DefaultRootWindow(other), False,
           GrabModeAsync, GrabModeAsync);
  XSync(other, False);

  EXPECT_EQ(registerHotKey(0x2E, kControlOption, 4), kHotKeyExists) << "⌃⌥M is held by another client";
  EXPECT_EQ(registerHotKey(0x25, kControlOption, 5), 0) << "⌃⌥L is free";
  EXPECT_EQ(registerHotKey(0x25, kControlOption, 6), kHotKeyExists) << "⌃⌥L is already registered";
  // Closing the connection drops its grab, so the same combination can then be registered.
  XCloseDisplay(other);
  EXPECT_EQ(registerHotKey(0x2E, kControlOption, 4), 0) << "free once the other client is gone";
}

// Another client asks for the keyboard while the handler runs.
Display* observer = nullptr;
// Set by tryTheKeyboard; stays false if the handler never runs.
bool keyboardFreeInHandler = false;

std::intptr_t tryTheKeyboard(void*, void*, void*) {
  // A successful grab from a second connection shows that no grab holds the keyboard while the
  // handler runs.
  keyboardFreeInHandler = XGrabKeyboard(observer, DefaultRootWindow(observer), False, GrabModeAsync,
                                        GrabModeAsync, CurrentTime) == GrabSuccess;
  // The keyboard is given back and XSync waits for the server, so the ungrab has taken effect
  // before the loop stops.
  XUngrabKeyboard(observer, CurrentTime);
  XSync(observer, False);
  frameworks().stopEventLoop();
  return 0;
}

TEST(HotKeys, HandlerRunsWithTheKeyboardFreeWhileTheShortcutIsHeld) {
  // The handler posts ⌘C while the user may still hold the shortcut: the
  // keys must reach the focused application, not stay with the hot key.
  Frameworks& fw = frameworks();
  observer = XOpenDisplay(nullptr);
  ASSERT_NE(observer, nullptr);
  EventTypeSpec hotKeyPressed{fourCC("keyb"), 5};
  void* handlerRef = nullptr;
  ASSERT_EQ(fw.InstallEventHandler(fw.GetApplicationEventTarget(), tryTheKeyboard, 1, &hotKeyPressed, nullptr,
                                   &handlerRef),
            0);
  ASSERT_EQ(registerHotKey(0x2E, kControlOption, 4), 0);  // ⌃⌥M

  // keydown presses ⌃⌥M and keeps it down, then sleep keeps xdotool alive so the keys stay held
  // while the handler runs.
  Process holding({"xdotool", "keydown", "ctrl+alt+m", "sleep", "120"});
  runApplicationFor(30s);
  // A separate keyup releases the keys after the holder is stopped, so they do not stay down for
  // later tests.
  holding.stop();
  Process({"xdotool", "keyup", "ctrl+alt+m"}).wait();
  EXPECT_TRUE(keyboardFreeInHandler);
  XCloseDisplay(observer);
}

}  // namespace
}  // namespace tolvane::test
