// The frameworks without an X server: Foundation values, Carbon's argument
// checks, and trust, which needs synthetic input and so is withheld.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "frameworks.h"

namespace tolvane::test {
namespace {

// SetUpTestSuite runs before any fixture of the suite is built. DISPLAY is therefore already unset
// when the member initialisers below first reach the frameworks.
class NoDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { unsetenv("DISPLAY"); }
  Frameworks& fw = frameworks();
  ObjcClient& rt = objc();
};

TEST_F(NoDisplay, StringsRoundTripWholeAndBytesThatAreNotUtf8MakeNone) {
  using namespace std::string_literals;
  // Embedded and lone NULs must survive, since nsString passes the byte length and text reads back
  // by length; the empty string still gives an object.
  for (const std::string& text : {""s, "plain ascii"s, "สวัสดี ⇄ ⌃⌥B"s, "before\0after"s, "\0"s}) {
    Id string = rt.nsString(text);
    ASSERT_NE(string, nullptr) << text;
    EXPECT_EQ(rt.text(string), text);
  }
  // A stray continuation byte, an overlong NUL, a surrogate, past U+10FFFF, cut short.
  for (const std::string& bytes : {"\x80"s, "\xC0\x80"s, "\xED\xA0\x80"s, "\xF4\x90\x80\x80"s, "ab\xE0\xB8"s}) {
    // Each malformed sequence makes initWithBytes:length:encoding: answer nil, so nsString gives
    // null rather than a mangled string.
    EXPECT_EQ(rt.nsString(bytes), nullptr) << bytes;
  }
}

TEST_F(NoDisplay, NotTrustedWithoutSyntheticInputAndSaysSoWhenAskedToPrompt) {
  EXPECT_FALSE(fw.AXIsProcessTrusted());

  const struct {
    const char* name;
    Id options;
    bool prints;
  } cases[] = {
      {"prompt YES", fw.promptOptions(true), true},
      {"prompt NO", fw.promptOptions(false), false},
      {"no options", nullptr, false},
      {"other key", rt.sendClass<Id, Id, Id>("NSDictionary", "dictionaryWithObject:forKey:", rt.nsString("x"),
                                             rt.nsString("OtherOption")),
       false},
  };
  // Every case answers false. Only the dictionary mapping the prompt option to YES may print the
  // must-be-granted notice; NO, no options or an unrelated key stay silent.
  for (const auto& c : cases) {
    // Capture starts per case, so each case's stderr is checked on its own.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fw.AXIsProcessTrustedWithOptions(c.options)) << c.name;
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("must be granted") != std::string::npos, c.prints) << c.name << ": " << printed;
  }
}

// Does nothing and answers 0; it serves only as a non-null handler.
std::intptr_t ignoreEvent(void*, void*, void*) { return 0; }

TEST_F(NoDisplay, CarbonAnswersErrorsInsteadOfFailing) {
  void* target = fw.GetApplicationEventTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target, fw.GetApplicationEventTarget());

  EventTypeSpec pressed{fourCC("keyb"), 5};
  void* handlerRef = nullptr;
  EXPECT_EQ(fw.InstallEventHandler(target, ignoreEvent, 1, &pressed, nullptr, &handlerRef), 0);
  EXPECT_NE(handlerRef, nullptr);
  // A null handler is refused with a nonzero status rather than a crash.
  EXPECT_NE(fw.InstallEventHandler(target, nullptr, 1, &pressed, nullptr, &handlerRef), 0);

  void* hotKeyRef = nullptr;
  // With DISPLAY unset there is nothing to grab keys on, so registration fails.
  EXPECT_NE(fw.RegisterEventHotKey(0x11, 0x1200, {fourCC("TVhk"), 1}, target, 0, &hotKeyRef), 0)
      << "no X server to grab keys on";

  EventHotKeyID id{};
  // A null event fails, and the zeroed id stays zero.
  EXPECT_NE(fw.GetEventParameter(nullptr, fourCC("----"), fourCC("hkid"), nullptr, sizeof id, nullptr, &id), 0);
  EXPECT_EQ(id.id, 0u);
}

TEST_F(NoDisplay, KeyEventsWithoutAServerAreHarmless) {
  // Posting ⌘ with key code 8 must neither crash nor leave a modifier reported.
  fw.pressCommand(8);
  EXPECT_EQ(fw.CGEventSourceFlagsState(1), 0u);
}

}  // namespace
}  // namespace tolvane::test
