// The Objective-C runtime stand-in, reached through the loader as the program
// reaches it: classes, selectors, run-time classes and message sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objc_client.h"

namespace tolvane::test {
namespace {

// One slot per parameter of recordArguments, so the test can compare each argument after the send.
struct Arguments {
  Id self;
  Sel cmd;
  long i;
  const char* p;
  bool b;
  double d;
  long stack1, stack2, stack3;
};
Arguments received;

// Records every argument and returns d * 2 + i, which depends on both the double and the integer:
// with d = 2.5 and i = -42 the result is -37.
double recordArguments(Id self, Sel cmd, long i, const char* p, bool b, double d, long s1, long s2,
                       long s3) {
  received = {self, cmd, i, p, b, d, s1, s2, s3};
  return d * 2 + static_cast<double>(i);
}

// Receivers in the order their dealloc ran.
std::vector<Id> deallocated;
void recordDealloc(Id self, Sel) { deallocated.push_back(self); }

// Distinct answers show which implementation a lookup found.
long answer(Id, Sel) { return 1; }
long otherAnswer(Id, Sel) { return 2; }

TEST(ObjcRuntime, ClassesAreFoundByNameOnlyOnceRegistered) {
  ObjcClient& rt = objc();
  Class root = rt.getClass("NSObject");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(rt.getClass("NoSuchClass"), nullptr);

  // A pending class is not found by name yet, but its name is already reserved. After
  // registration, neither that name nor an existing one like NSObject can be allocated again.
  Class pending = rt.allocateClassPair(root, "PendingClass", 0);
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(rt.getClass("PendingClass"), nullptr);
  EXPECT_EQ(rt.allocateClassPair(root, "PendingClass", 0), nullptr) << "the name is taken while pending";
  rt.registerClassPair(pending);
  EXPECT_EQ(rt.getClass("PendingClass"), pending);
  EXPECT_EQ(rt.allocateClassPair(root, "PendingClass", 0), nullptr);
  EXPECT_EQ(rt.allocateClassPair(root, "NSObject", 0), nullptr);
}

TEST(ObjcRuntime, SelectorIsOnePointerPerName) {
  ObjcClient& rt = objc();
  std::string copy = "quit:";
  // Selectors are interned: equal names from different storage give one pointer, and the pointer
  // reads as its name.
  EXPECT_EQ(rt.sel("quit:"), rt.sel(copy.c_str()));
  EXPECT_NE(rt.sel("quit:"), rt.sel("quit"));
  EXPECT_STREQ(static_cast<const char*>(rt.sel("website:")), "website:");
}

TEST(ObjcRuntime, MethodAddedAtRunTimeGetsEveryArgumentIntact) {
  ObjcClient& rt = objc();
  Class cls = rt.allocateClassPair(rt.getClass("NSObject"), "ArgumentRecorder", 0);
  // The type encoding follows the Objective-C scheme: a double return, self, the selector, then
  // long long, char pointer, bool, double and three long longs.
  ASSERT_TRUE(rt.addMethod(cls, rt.sel("record:p:b:d:s1:s2:s3:"), imp(recordArguments), "d@:q*Bdqqq"));
  rt.registerClassPair(cls);

  Id obj = rt.send<Id>(cls, "new");  // +new is NSObject's, reached through the metaclass
  ASSERT_NE(obj, nullptr);
  // The object's first word is its class pointer.
  EXPECT_EQ(*static_cast<Class*>(obj), cls);
  const char* text = "pointer";
  // The template arguments fix every parameter type, since send casts objc_msgSend to exactly
  // R(Id, Sel, A...). An integer literal left to deduction would be passed as int rather than
  // long.
  double result = rt.send<double, long, const char*, bool, double, long, long, long>(
      obj, "record:p:b:d:s1:s2:s3:", -42, text, true, 2.5, 7, 8, 9);

  EXPECT_DOUBLE_EQ(result, -37.0);
  EXPECT_EQ(received.self, obj);
  EXPECT_EQ(received.cmd, rt.sel("record:p:b:d:s1:s2:s3:"));
  EXPECT_EQ(received.i, -42);
  EXPECT_EQ(received.p, text);
  EXPECT_TRUE(received.b);
  EXPECT_DOUBLE_EQ(received.d, 2.5);
  EXPECT_EQ(received.stack1, 7);
  EXPECT_EQ(received.stack2, 8);
  EXPECT_EQ(received.stack3, 9);
}

TEST(ObjcRuntime, LookupWalksSuperclassesAndSubclassesOverride) {
  ObjcClient& rt = objc();
  Class base = rt.allocateClassPair(rt.getClass("NSObject"), "Base", 0);
  ASSERT_TRUE(rt.addMethod(base, rt.sel("answer"), imp(answer), "q@:"));
  // A class takes one implementation per selector, so the second add is refused.
  EXPECT_FALSE(rt.addMethod(base, rt.sel("answer"), imp(otherAnswer), "q@:")) << "already has one";
  rt.registerClassPair(base);
  Class derived = rt.allocateClassPair(base, "Derived", 0);
  rt.registerClassPair(derived);
  Class overriding = rt.allocateClassPair(derived, "Overriding", 0);
  ASSERT_TRUE(rt.addMethod(overriding, rt.sel("answer"), imp(otherAnswer), "q@:"));
  rt.registerClassPair(overriding);

  Id plain = rt.send<Id>(rt.send<Id>(derived, "alloc"), "init");
  // Derived has no answer method of its own, so lookup reaches Base's and returns 1; Overriding's
  // own method returns 2.
  EXPECT_EQ(rt.send<long>(plain, "answer"), 1);
  EXPECT_EQ(rt.send<long>(rt.send<Id>(overriding, "new"), "answer"), 2);
  EXPECT_EQ(rt.send<Id>(plain, "retain"), plain);
  EXPECT_EQ(rt.send<Id>(derived, "retain"), derived) << "classes answer the root's instance methods";
}

TEST(ObjcRuntime, PoolsReleaseWhatWasAutoreleasedAndTheLastReleaseDeallocates) {
  ObjcClient& rt = objc();
  Class cls = rt.allocateClassPair(rt.getClass("NSObject"), "Counted", 0);
  ASSERT_TRUE(rt.addMethod(cls, rt.sel("dealloc"), imp(recordDealloc), "v@:"));
  rt.registerClassPair(cls);
  // Each object comes from +new with one reference and is handed to the innermost pool open at the
  // time.
  auto make = [&] { return rt.send<Id>(rt.send<Id>(cls, "new"), "autorelease"); };

  void* outer = rt.poolPush();
  // kept is retained on top of its pool's reference, so it outlives the outer pop.
  Id kept = rt.send<Id>(make(), "retain");
  Id dropped = make();
  void* inner = rt.poolPush();
  Id innerOnly = make();
  // Popping inner releases only what it holds, so innerOnly alone is deallocated.
  rt.poolPop(inner);
  EXPECT_EQ(deallocated, std::vector<Id>{innerOnly});
  rt.poolPop(outer);
  EXPECT_EQ(deallocated, (std::vector<Id>{innerOnly, dropped})) << "the retained one has an owner left";
  // The last release deallocates kept.
  rt.send<void>(kept, "release");
  EXPECT_EQ(deallocated, (std::vector<Id>{innerOnly, dropped, kept}));

  void* again = rt.poolPush();
  // A class answers autorelease with itself, and neither that nor release frees it.
  EXPECT_EQ(rt.send<Id>(cls, "autorelease"), cls);
  rt.send<void>(cls, "release");
  rt.poolPop(again);
  EXPECT_EQ(deallocated.size(), 3u) << "classes are never deallocated";
  EXPECT_NE(rt.send<Id>(cls, "new"), nullptr) << "the class still makes objects";
}

TEST(ObjcRuntime, NilReceiverAnswersZero) {
  ObjcClient& rt = objc();
  // Messages to nil answer zero for object, integer and floating results alike.
  EXPECT_EQ(rt.send<Id>(nullptr, "new"), nullptr);
  EXPECT_EQ(rt.send<long>(nullptr, "answer"), 0);
  EXPECT_EQ(rt.send<double>(nullptr, "anything:", 3.5), 0.0);
}

TEST(ObjcRuntimeDeathTest, UnansweredMessageStopsWithItsName) {
  ObjcClient& rt = objc();
  Id obj = rt.send<Id>(rt.getClass("NSObject"), "new");
  // EXPECT_DEATH runs the send in a child process and matches its stderr against the pattern for
  // "-[NSObject noSuchMethod:]: unrecognized selector".
  EXPECT_DEATH(rt.send<void>(obj, "noSuchMethod:"), R"(-\[NSObject noSuchMethod:\]: unrecognized selector)");
}

}  // namespace
}  // namespace tolvane::test
