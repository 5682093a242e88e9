// The host around the core script: building, calling, errors, UTF-8.
#include <gtest/gtest.h>

#include "core/engine.h"
#include "run_mode.h"

// The script is passed as bytes plus an explicit length, so the tests build its source with
// std::string(ptr, size) and never depend on a terminating NUL.
extern const char tolvane_core_script[];
extern const std::size_t tolvane_core_script_size;

namespace tolvane {
namespace {

using test::runMode;
using test::sharedEngine;

// The four members every script must define; the empty-text test loops over them to cover every
// mode.
constexpr const char* kModes[] = {"swap", "braille", "morse", "romanize"};

// Expects the build to have failed and returns its message, so a test can compare the error text
// in one expression.
std::string errorOf(const EngineOrError& built) {
  EXPECT_FALSE(built.eng);
  return built.error;
}

// A script whose four members are all `fn`.
std::string scriptWith(const std::string& fn) {
  // Every mode calls the same f, so a test script behaves the same in whichever mode it is run.
  // The function wrapper keeps f out of the global scope, so TV is the only global the script
  // adds.
  return "var TV = (function () { var f = " + fn +
         "; return {swap: f, braille: f, morse: f, romanize: f}; })();";
}

TEST(Engine, UnknownModeIsQuotedAndCallsNothing) {
  const struct {
    std::string mode;
    std::string message;
  } cases[] = {
      {"translate", R"(unknown mode "translate")"},
      {"Swap", R"(unknown mode "Swap")"},
      {"", R"(unknown mode "")"},
      {"a\"b\\c", R"(unknown mode "a\"b\\c")"},
      {"tab\there\n", R"(unknown mode "tab\there\n")"},
      {std::string("nul\0bell\a", 9), R"(unknown mode "nul\x00bell\a")"},
      {"\x7f\xff", R"(unknown mode "\x7f\xff")"},
      {"\xc2\xa0\xe2\x80\x8b", R"(unknown mode "\u00a0\u200b")"},
      {"ไทย", R"(unknown mode "ไทย")"},
      {"\xF0\x9F\x98\x80", "unknown mode \"\xF0\x9F\x98\x80\""},  // an emoji prints
      {"\xcd\xb8\xd8\x80", R"(unknown mode "\u0378\u0600")"},  // unassigned, format
      {"\xf3\xb0\x80\x80", R"(unknown mode "\U000f0000")"},     // private use
  };
  for (const auto& c : cases) {
    // An unknown mode must fail on the shared engine before any conversion, so the result carries
    // only the error and no text.
    Result r = sharedEngine().Run(c.mode, "text");
    EXPECT_EQ(r.error.value_or("<none>"), c.message);
    EXPECT_EQ(r.text, "");
  }
}

TEST(Engine, EmptyTextGivesEmptyTextInEveryMode) {
  for (const char* mode : kModes) EXPECT_EQ(runMode(mode, ""), "") << mode;
}

TEST(Engine, CharacterOutsideBasicPlane) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
  // "l;" and "ylfu" are keys that re-key to Thai on either side of the emoji, which passes through
  // whole, so the four-byte character is treated as one unit and is never split.
  EXPECT_EQ(runMode("swap", "l;" + emoji + "ylfu"), "สว" + emoji + "ัสดี");
  // The emoji has no code, so it is dropped: a and b stay in one word, joined by a single blank
  // and no solidus.
  EXPECT_EQ(runMode("morse", "a" + emoji + "b"), ".- -...");
  EXPECT_EQ(runMode("romanize", emoji), emoji);
  EXPECT_EQ(runMode("braille", emoji), emoji);
}

TEST(Engine, InvalidUtf8BecomesReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A lone 0xFF is not valid UTF-8; it becomes one U+FFFD (EF BF BD), while the keys on both sides
  // are still swapped.
  EXPECT_EQ(runMode("swap", "l\xff;"), "ส" + fffd + "ว");
  // Each of the two bytes of the cut-off sequence gets its own replacement, rather than one for
  // the whole sequence.
  EXPECT_EQ(runMode("swap", "\xe0\xb8"), fffd + fffd);           // truncated sequence
  // The three bytes of an encoded surrogate give three replacements, one per byte.
  EXPECT_EQ(runMode("swap", "\xed\xa0\x80"), fffd + fffd + fffd);  // encoded surrogate
  EXPECT_EQ(runMode("swap", "\xc0\xaf"), fffd + fffd);           // overlong "/"
}

// A conversion keeps no state between calls: the same input read before and after unrelated calls,
// including feeding a mode its own output, gives identical text.
TEST(Engine, SameInputSameOutputWhateverRanBetween) {
  const std::string thai = "สวัสดีครับ ไปไหนมา";
  const std::string first = runMode("braille", thai);
  const std::string roman = runMode("romanize", thai);
  runMode("braille", runMode("braille", "hello world"));
  runMode("braille", first);
  runMode("romanize", "กรุงเทพมหานคร ภาษาไทย");
  EXPECT_EQ(runMode("braille", thai), first);
  EXPECT_EQ(runMode("romanize", thai), roman);
  EXPECT_EQ(runMode("morse", "sos"), runMode("morse", "sos"));
}

TEST(Engine, CallsWithUndefinedThisAndOneStringArgument) {
  auto built = newEngineFromSource(scriptWith(
      "function () { 'use strict'; return typeof this + ' ' + arguments.length + ' ' + "
      "typeof arguments[0] + ' ' + arguments[0].length; }"));
  ASSERT_TRUE(built.eng) << built.error;
  // "ab" plus the emoji has length 4 because script strings count UTF-16 units: two letters plus a
  // surrogate pair.
  EXPECT_EQ(built.eng->Run("morse", "ab\xF0\x9F\x98\x80").text, "undefined 1 string 4");
}

TEST(Engine, ResultIsTheScriptsToString) {
  auto built = newEngineFromSource(scriptWith("function (s) { return s === 'n' ? 42 : null; }"));
  ASSERT_TRUE(built.eng) << built.error;
  // The result goes through the script's own string conversion, so the number 42 becomes "42" and
  // null becomes "null".
  EXPECT_EQ(built.eng->Run("swap", "n").text, "42");
  EXPECT_EQ(built.eng->Run("swap", "x").text, "null");
}

TEST(Engine, ResultWithoutTextIsTheError) {
  auto built = newEngineFromSource(scriptWith(
      "function (s) { return s === 'symbol' ? Symbol('x') "
      ": {toString: function () { throw new RangeError('no text'); }}; }"));
  ASSERT_TRUE(built.eng) << built.error;
  Result symbol = built.eng->Run("swap", "symbol");
  // Only the error kind is checked here, not the full message text.
  EXPECT_NE(symbol.error.value_or("<none>").find("TypeError"), std::string::npos)
      << symbol.error.value_or("<none>");
  EXPECT_EQ(built.eng->Run("swap", "object").error.value_or("<none>"), "RangeError: no text");
}

TEST(Engine, LoneSurrogateInResultBecomesReplacementCharacter) {
  // The doubled backslashes pass the escapes through to the script, which builds a string holding
  // two unpaired surrogates.
  auto built = newEngineFromSource(scriptWith("function () { return 'a\\uD800b\\uDC00'; }"));
  ASSERT_TRUE(built.eng) << built.error;
  // The literal is split in two because a \x escape takes every hex digit that follows, and "b" is
  // one; written as one literal, \xBDb would be read as a single escape.
  EXPECT_EQ(built.eng->Run("swap", "").text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(Engine, ThrownExceptionIsTheErrorAndEngineStaysUsable) {
  auto built = newEngineFromSource(scriptWith(
      "function (s) { if (s === 'boom') throw new TypeError('bad ' + s); return s + '!'; }"));
  ASSERT_TRUE(built.eng) << built.error;
  Result thrown = built.eng->Run("braille", "boom");
  // The message is the error's name, a colon and its message, as in "TypeError: bad boom".
  EXPECT_EQ(thrown.error.value_or("<none>"), "TypeError: bad boom");
  EXPECT_EQ(thrown.text, "");
  // The same engine runs a normal call right after the throw, so a thrown exception leaves it
  // usable.
  Result next = built.eng->Run("braille", "ok");
  EXPECT_TRUE(next.ok());
  EXPECT_EQ(next.text, "ok!");
}

// Fills the heap with live short strings, which the engine keeps whole in its
// heap and collects cheaply, until it refuses to allocate.
constexpr const char* kFillHeap = "for (;;) kept.push('abcdefghijklmnopqr' + kept.length);";

// An ordinary call in each mode on the shared engine gives its usual result.
void expectEveryModeWorks() {
  // These run on the shared engine, so the tests that call this after breaking another engine also
  // show that the shared one was not affected.
  EXPECT_EQ(runMode("swap", "l;ylfu"), "สวัสดี");
  EXPECT_EQ(runMode("braille", "hello"), "⠓⠑⠇⠇⠕");
  EXPECT_EQ(runMode("morse", "sos"), "... --- ...");
  EXPECT_EQ(runMode("romanize", "สวัสดี"), "sawatdi");
}

// A selection of a megabyte, the largest a user makes in practice, converts
// in every mode.
TEST(Engine, MegabyteSelectionConvertsInEveryMode) {
  const struct {
    const char* mode;
    std::string word;
    std::string converted;
  } cases[] = {
      {"swap", "l;ylfu ", "สวัสดี "},
      {"braille", "hello ", "⠓⠑⠇⠇⠕ "},
      {"braille", "สวัสดี ", "⠎⠺⠜⠎⠙⠆ "},
      {"morse", "sos ", "... --- ... / "},
      {"romanize", "hello ", "เฮลโล "},
      {"romanize", "สวัสดี ", "sawatdi "},
  };
  for (const auto& c : cases) {
    // The text grows by whole words until it reaches at least 1 << 20 = 1048576 bytes, so it never
    // ends mid-character. The 7-byte word "l;ylfu " needs 149797 copies, which make 1048579 bytes.
    std::string text;
    while (text.size() < (1 << 20)) text += c.word;
    Result r = sharedEngine().Run(c.mode, text);
    EXPECT_TRUE(r.ok()) << c.mode << ": " << r.error.value_or("");
    // Only the first two converted words are compared, which checks both the conversion and the
    // separator between words.
    EXPECT_EQ(r.text.substr(0, 2 * c.converted.size()), c.converted + c.converted) << c.mode;
  }
}

// A text over the size bound is refused before the script sees it; one at
// the bound reaches the script whole.
TEST(Engine, TextOverTheSizeBoundIsRefusedAtOnce) {
  auto built = newEngineFromSource(scriptWith("function (s) { return String(s.length); }"));
  ASSERT_TRUE(built.eng) << built.error;
  // An all-ASCII text has as many UTF-16 units as bytes, so the length the script returns equals
  // kMaxTextBytes.
  EXPECT_EQ(built.eng->Run("swap", std::string(kMaxTextBytes, 'a')).text, std::to_string(kMaxTextBytes));

  const struct {
    std::size_t bytes;
    std::string message;
  } cases[] = {
      {kMaxTextBytes + 1, "text too large to convert: 10.1 MB, the limit is 10.0 MB"},
      {20 << 20, "text too large to convert: 20.0 MB, the limit is 10.0 MB"},
      {48 << 20, "text too large to convert: 48.0 MB, the limit is 10.0 MB"},
  };
  for (const auto& c : cases) {
    Result r = sharedEngine().Run("romanize", std::string(c.bytes, 'a'));
    EXPECT_EQ(r.error.value_or("<none>"), c.message);
    EXPECT_EQ(r.text, "");
  }
  // With both a bad mode and an oversized text, the mode error is the one returned.
  EXPECT_EQ(sharedEngine().Run("translate", std::string(kMaxTextBytes + 1, 'a')).error.value_or("<none>"),
            R"(unknown mode "translate")");
}

// A call that runs past the time limit is stopped, and the next call works.
TEST(Engine, CallPastTheTimeLimitIsStopped) {
  sharedEngine();  // built before, as in the program
  auto built = newEngineFromSource(
      "var TV = {swap: function () { for (;;) {} }, braille: String, morse: String, romanize: String};");
  ASSERT_TRUE(built.eng) << built.error;
  Result r = built.eng->Run("swap", "");
  EXPECT_EQ(r.error.value_or("<none>"), "conversion stopped: it ran longer than 10 s");
  EXPECT_EQ(r.text, "");
  // The engine that was stopped still converts afterwards.
  EXPECT_EQ(built.eng->Run("morse", "next").text, "next");
  expectEveryModeWorks();
}

TEST(Engine, ExhaustedHeapFailsThatCallAlone) {
  sharedEngine();  // built before the failure, as in the program
  auto hog = newEngineFromSource(scriptWith(std::string("function () { var kept = []; ") +
                                            kFillHeap + " }"));
  ASSERT_TRUE(hog.eng) << hog.error;
  Result r = hog.eng->Run("swap", "");
  // The message carries the "uncaught exception: " prefix before "out of memory".
  EXPECT_EQ(r.error.value_or("<none>"), "uncaught exception: out of memory");
  EXPECT_EQ(r.text, "");
  expectEveryModeWorks();
}

TEST(Engine, BuildingWithExhaustedHeapIsAnError) {
  sharedEngine();  // built before the failure, as in the program
  // Here kept is a global, so the strings swap piles up stay live after the failed call and keep
  // the heap full.
  auto hog = newEngineFromSource(std::string("var kept = []; var TV = {swap: function () { ") +
                                 kFillHeap +
                                 " }, braille: function () { kept = null; throw 'freed'; }, "
                                 "morse: String, romanize: String};");
  ASSERT_TRUE(hog.eng) << hog.error;
  ASSERT_FALSE(hog.eng->Run("swap", "").ok());
  // While the hog's strings are live, building a new engine fails with "out of memory", so a full
  // heap also blocks builds.
  EXPECT_EQ(errorOf(newEngineFromSource(scriptWith("String"))), "out of memory");
  // braille sets the global to null before throwing, so the strings become garbage; its result is
  // not checked because the call is meant to fail.
  hog.eng->Run("braille", "");  // drops the strings and fails, so they are collected
  expectEveryModeWorks();
}

// The first reading of Thai braille builds a table; a call that fails while
// building it must not leave half a table for the next call.
TEST(Engine, CallFailingWhileBuildingATableLeavesNoHalfTable) {
  const std::string cells = "⠎⠺⠜⠎⠙⠆";
  // The replacement puts the original sort back and then throws, so exactly one sort fails, the
  // first one a call makes, and every later one works.
  const std::string failSortOnce =
      "\n(function () { var sort = Array.prototype.sort; Array.prototype.sort = function () {"
      " Array.prototype.sort = sort; throw new Error('interrupted'); }; })();";
  // The patch is appended after the core script, so it is in place before the first braille call
  // builds its table.
  auto core = newEngineFromSource(std::string(tolvane_core_script, tolvane_core_script_size) +
                                  failSortOnce);
  ASSERT_TRUE(core.eng) << core.error;
  EXPECT_EQ(core.eng->Run("braille", cells).error.value_or("<none>"), "Error: interrupted");
  // The second call rebuilds the table in full and reads the cells as สวัสดี, so the interrupted
  // build did not keep a partial table.
  EXPECT_EQ(core.eng->Run("braille", cells).text, "สวัสดี");
}

TEST(Engine, ThrownNonErrorValueIsRendered) {
  auto built = newEngineFromSource(scriptWith("function () { throw 'plain'; }"));
  ASSERT_TRUE(built.eng) << built.error;
  Result r = built.eng->Run("swap", "x");
  ASSERT_FALSE(r.ok());
  // A thrown string is not an Error, so only its text is required to appear somewhere in the
  // message.
  EXPECT_NE(r.error->find("plain"), std::string::npos) << *r.error;
}

TEST(Engine, MissingOrNonCallableMemberIsReportedInOrder) {
  // braille is absent and romanize is the number 1; braille is the one reported, so members are
  // checked in the order swap, braille, morse, romanize and the first failure ends the build.
  EXPECT_EQ(errorOf(newEngineFromSource(
                "var TV = {swap: function () {}, morse: function () {}, romanize: 1};")),
            "TV.braille missing");
  // A member that exists but is a string is reported with the same "missing" message as an absent
  // one.
  EXPECT_EQ(errorOf(newEngineFromSource("var TV = {swap: function () {}, braille: function () "
                                        "{}, morse: function () {}, romanize: 'x'};")),
            "TV.romanize missing");
  // When TV is a number, the very first member, swap, is reported.
  EXPECT_EQ(errorOf(newEngineFromSource("var TV = 7;")), "TV.swap missing");
}

TEST(Engine, ScriptErrorsEndTheBuild) {
  const std::string syntax = errorOf(newEngineFromSource("var TV = (function () {\n  return {;\n"));
  EXPECT_NE(syntax.find("SyntaxError"), std::string::npos) << syntax;
  // The syntax error is on the second line of the source, and the message must name that line.
  EXPECT_NE(syntax.find("line 2"), std::string::npos) << syntax;

  const std::string thrown = errorOf(newEngineFromSource("throw new Error('no tables');"));
  EXPECT_NE(thrown.find("Error: no tables"), std::string::npos) << thrown;
}

TEST(Engine, UndefinedTvIsAnUnexpectedFailure) {
  // TV undefined, null or never declared makes the build throw std::runtime_error instead of
  // returning an error result.
  EXPECT_THROW(newEngineFromSource("var TV;"), std::runtime_error);
  EXPECT_THROW(newEngineFromSource("var TV = null;"), std::runtime_error);
  EXPECT_THROW(newEngineFromSource("var other = 1;"), std::runtime_error);
}

TEST(Engine, CoreScriptAddsOnlyTvToTheGlobalScope) {
  // Replaces TV by a probe that lists the global scope.
  const std::string probe =
      "\nTV = {swap: function () { return Object.getOwnPropertyNames(globalThis).sort().join(); },"
      " braille: String, morse: String, romanize: String};";
  // "var TV;" gives the global names of a script that adds only TV, the baseline the core script
  // is compared with.
  auto bare = newEngineFromSource("var TV;" + probe);
  auto core = newEngineFromSource(std::string(tolvane_core_script, tolvane_core_script_size) + probe);
  ASSERT_TRUE(bare.eng && core.eng) << bare.error << core.error;
  const std::string names = bare.eng->Run("swap", "").text;
  // The probe runs after the core script and reassigns TV, so equal name lists show the core
  // script left no other globals behind.
  EXPECT_EQ(core.eng->Run("swap", "").text, names);
  // The names are joined with commas, so the search matches print as a whole name rather than as
  // part of a longer one.
  EXPECT_EQ(names.find(",print,"), std::string::npos) << "the host adds no functions: " << names;
}

}  // namespace
}  // namespace tolvane
