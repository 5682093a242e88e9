// The program's side of the Objective-C bridge, against the stand-in runtime.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/frameworks.h"
#include "shell/objc.h"
#include "shell/platform_path.h"

namespace tolvane {
namespace {

// The first character goes in the top byte: for "keyb", 'k' (0x6B) leads and 'b' (0x62) ends.
TEST(FourCC, PacksBigEndianFirstCharacterHighest) {
  EXPECT_EQ(fourCC("keyb"), 0x6B657962u);
  EXPECT_EQ(fourCC("----"), 0x2D2D2D2Du);
  EXPECT_EQ(fourCC("hkid"), 0x686B6964u);
  EXPECT_EQ(fourCC("TVhk"), 0x5456686Bu);
}

// A string class made at run time that has no UTF-8 form.
id noData(id, SEL, std::uint64_t) { return nullptr; }

// Echoes its arguments back through one message of each typed shape.
std::int64_t sumOf(id, SEL, std::int64_t a, double b, BOOL c, const char* d) {
  // Each argument adds its own share: 1<<40 from the integer, 2.5*10 = 25 from the double, 1 from
  // YES and 3 from the length of "abc". A wrongly passed type shows up as a wrong total.
  return a + static_cast<std::int64_t>(b * 10) + c + static_cast<std::int64_t>(std::string(d).size());
}

class Bridge : public ::testing::Test {
 protected:
  // The runtime must be open before any class or selector lookup. The test class is made and
  // registered once for the whole suite.
  static void SetUpTestSuite() {
    openObjcRuntime();
    // Foundation's classes come with AppKit.
    load(platformPath("/System/Library/Frameworks/AppKit.framework/AppKit"));
    Class cls = allocateClassPair(objcClass("NSObject"), "BridgeTestText");
    ASSERT_NE(cls, nullptr);
    // The type encodings give the method shapes: "@@:Q" returns an object from an unsigned 64-bit
    // argument, and "q@:qdc*" returns a 64-bit integer from a 64-bit integer, a double, a
    // char-sized BOOL and a C string.
    ASSERT_TRUE(addMethod(cls, sel("dataUsingEncoding:"), reinterpret_cast<IMP>(noData), "@@:Q"));
    ASSERT_TRUE(addMethod(cls, sel("sumOf:plus:and:length:"), reinterpret_cast<IMP>(sumOf), "q@:qdc*"));
    registerClassPair(cls);
  }

  id textObject() { return send(objcClass("BridgeTestText"), "new"); }
};

TEST_F(Bridge, SelectorsAndClassesAreFoundByName) {
  EXPECT_EQ(sel("changeCount"), sel("changeCount"));
  EXPECT_NE(objcClass("NSObject"), nullptr);
  EXPECT_EQ(objcClass("NoSuchClassAnywhere"), nullptr);
}

TEST_F(Bridge, MessagesCarryIntegersDoublesBooleansAndPointers) {
  std::int64_t got = send<std::int64_t>(textObject(), "sumOf:plus:and:length:", std::int64_t{1} << 40, 2.5, YES,
                                        "abc");
  EXPECT_EQ(got, (std::int64_t{1} << 40) + 25 + 1 + 3);
}

// Sending a message to a null receiver answers zero, as an Objective-C message to nil does.
TEST_F(Bridge, MessageToNullAnswersZero) { EXPECT_EQ(send<std::int64_t>(nullptr, "changeCount"), 0); }

TEST_F(Bridge, GoStringWithoutAStringOrItsUtf8IsEmpty) {
  EXPECT_EQ(goString(nullptr), "");
  // The test class's dataUsingEncoding: returns null, and goString gives an empty string for that
  // just as it does for a null object.
  EXPECT_EQ(goString(textObject()), "");
}

TEST_F(Bridge, NSStringRoundTripKeepsTheWholeText) {
  using namespace std::string_literals;
  // The embedded and trailing NUL bytes check that the conversion keeps the full length and does
  // not stop at the first NUL.
  for (const std::string& text : {""s, "a"s, "l;ylfu"s, "สวัสดี ครับ"s, "⠓⠑⠇⠇⠕ ⇄ é 😀"s, "line\nbreak \"quoted\""s,
                                  "ab\0cd"s, "\0"s, "l;ylfu\0hidden tail\0"s}) {
    id object = nsString(text);
    ASSERT_NE(object, nullptr) << text;
    EXPECT_EQ(goString(object), text);
  }
}

// The byte 0xFF is not valid UTF-8, so no string object is made.
TEST_F(Bridge, NSStringOfBytesThatAreNotUtf8IsNull) { EXPECT_EQ(nsString("ab\xFF"), nullptr); }

}  // namespace
}  // namespace tolvane
