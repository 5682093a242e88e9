// The three frameworks loaded in the program's order after the runtime, with
// the eleven C functions bound by name with their platform signatures.
#pragma once

#include <cstdint>

#include "objc_client.h"

namespace tolvane::test {

// Two 32-bit words; InstallEventHandler reads an array of these with its count, and the tests pass
// a single one.
struct EventTypeSpec {
  std::uint32_t eventClass, eventKind;
};
// Passed by value to RegisterEventHotKey and copied back by GetEventParameter into a buffer of
// exactly this size, where the hot-key tests compare both fields.
struct EventHotKeyID {
  std::uint32_t signature, id;
};
using HotKeyHandler = std::intptr_t (*)(void* callRef, void* event, void* userData);

// Packs four characters big-endian, first character highest: fourCC("abcd") is 0x61626364. The
// casts through uint8_t keep a character above 0x7F from sign-extending over the higher bytes.
constexpr std::uint32_t fourCC(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
         std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint32_t(std::uint8_t(s[3]));
}

// Members are initialised in declaration order. The runtime is reached first, and each library is
// opened before the pointers bound from its handle. Moving a library member below its functions
// would bind from a handle not yet set.
struct Frameworks {
  ObjcClient& runtime = objc();
  void* carbon = openPlatformLibrary("/System/Library/Frameworks/Carbon.framework/Carbon");
  void* services =
      openPlatformLibrary("/System/Library/Frameworks/ApplicationServices.framework/ApplicationServices");
  void* appKit = openPlatformLibrary("/System/Library/Frameworks/AppKit.framework/AppKit");

  // The tests expect the same non-null target on every call.
  void* (*GetApplicationEventTarget)() = platformFunction<void*()>(carbon, "GetApplicationEventTarget");
  // Answers 0 and fills the handler reference when given a handler; a null handler gets a nonzero
  // status.
  std::int32_t (*InstallEventHandler)(void*, HotKeyHandler, unsigned long, const EventTypeSpec*, void*, void**) =
      platformFunction<std::int32_t(void*, HotKeyHandler, unsigned long, const EventTypeSpec*, void*, void**)>(
          carbon, "InstallEventHandler");
  // Takes the key code, modifier mask, id and target, and writes a hot-key reference. A
  // combination already grabbed answers kHotKeyExists in the hot-key tests, and without an X
  // server the status is nonzero.
  std::int32_t (*RegisterEventHotKey)(std::uint32_t, std::uint32_t, EventHotKeyID, void*, std::uint32_t, void**) =
      platformFunction<std::int32_t(std::uint32_t, std::uint32_t, EventHotKeyID, void*, std::uint32_t, void**)>(
          carbon, "RegisterEventHotKey");
  // Copies the named parameter of the given type into the buffer, up to the given size; with a
  // null event it fails and the tests' zeroed id stays zero.
  std::int32_t (*GetEventParameter)(void*, std::uint32_t, std::uint32_t, std::uint32_t*, unsigned long,
                                    unsigned long*, void*) =
      platformFunction<std::int32_t(void*, std::uint32_t, std::uint32_t, std::uint32_t*, unsigned long,
                                    unsigned long*, void*)>(carbon, "GetEventParameter");
  void* (*CGEventCreateKeyboardEvent)(void*, std::uint16_t, bool) =
      platformFunction<void*(void*, std::uint16_t, bool)>(services, "CGEventCreateKeyboardEvent");
  void (*CGEventSetFlags)(void*, std::uint64_t) =
      platformFunction<void(void*, std::uint64_t)>(services, "CGEventSetFlags");
  void (*CGEventPost)(std::uint32_t, void*) = platformFunction<void(std::uint32_t, void*)>(services, "CGEventPost");
  std::uint64_t (*CGEventSourceFlagsState)(std::int32_t) =
      platformFunction<std::uint64_t(std::int32_t)>(services, "CGEventSourceFlagsState");
  // Each event from CGEventCreateKeyboardEvent is released here once posted.
  void (*CFRelease)(const void*) = platformFunction<void(const void*)>(services, "CFRelease");
  bool (*AXIsProcessTrusted)() = platformFunction<bool()>(services, "AXIsProcessTrusted");
  bool (*AXIsProcessTrustedWithOptions)(const void*) =
      platformFunction<bool(const void*)>(services, "AXIsProcessTrustedWithOptions");
  // The tests' way out of the run loop, from the stand-ins' shared X library.
  void (*stopEventLoop)() = platformFunction<void()>(openPlatformLibrary("/usr/lib/libTolvaneStandinX11.so"),
                                                     "tolvane_standin_stopEventLoop");

  // What the program's ⌘-key press posts: down and up with Command alone.
  void pressCommand(std::uint16_t virtualKey) {
    // Down before up, so the key is never left held; each event is created, flagged, posted and
    // released in turn.
    for (bool down : {true, false}) {
      void* event = CGEventCreateKeyboardEvent(nullptr, virtualKey, down);
      // Setting the flags replaces them, so a modifier the user still holds does not travel with
      // the key; the key-event tests check that a held Option stays out of the copy.
      CGEventSetFlags(event, 0x100000);
      CGEventPost(0, event);
      CFRelease(event);
    }
  }

  // The options dictionary of the program's first trust test.
  Id promptOptions(bool prompt) {
    Id yes = runtime.sendClass<Id, bool>("NSNumber", "numberWithBool:", prompt);
    // The dictionary maps the prompt option name to that number; the trust test expects only a
    // true value to make the call print its notice.
    return runtime.sendClass<Id, Id, Id>("NSDictionary", "dictionaryWithObject:forKey:", yes,
                                         runtime.nsString("AXTrustedCheckOptionPrompt"));
  }

  void runApplication() {
    // The call stays in the application's run loop until something stops it, which the hot-key
    // handlers do through stopEventLoop.
    runtime.send<void>(runtime.sendClass<Id>("NSApplication", "sharedApplication"), "run");
  }
};

inline Frameworks& frameworks() {
  // Built on first use, once per process, and shared by every test, so each library is opened
  // once.
  static Frameworks loaded;
  return loaded;
}

}  // namespace tolvane::test
