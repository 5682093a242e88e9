/*
 * Table tests for decodeReply. The first table shows what is read: only string members at the top
 * level of the first JSON value, with an exact-case name winning over other casings. It also shows
 * that input after that value is ignored, and that invalid UTF-8 or an unpaired surrogate becomes
 * U+FFFD. The second table lists bodies for which both fields stay empty.
 */
#include "translate/reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

// One case: the body given to decodeReply and the text and error it must produce.
struct Case {
  std::string body;
  std::string text;
  std::string error;
};

// A lone high surrogate before a valid pair yields U+FFFD followed by the pair's own character, so
// the pair is not swallowed by the broken one.
TEST(DecodeReply, ReadsStringMembersOfTheFirstValue) {
  const std::vector<Case> cases = {
      {R"({"text":"Hello","error":""})", "Hello", ""},
      {R"({"text":"  spaced\n","extra":[1,{"text":"no"}]})", "  spaced\n", ""},
      {R"({"TEXT":"Hi","Error":"busy"})", "Hi", "busy"},
      {R"({"TEXT":"upper","text":"exact"})", "exact", ""},
      {R"({"data":{"text":"nested"},"text":"top"})", "top", ""},
      {R"( {"text":"first"} {"text":"second"})", "first", ""},
      {R"({"text":"first"} trailing garbage)", "first", ""},
      {"{\"text\":\"caf\xE9\"}", "caf\uFFFD", ""},
      {R"({"text":"a\ud800b"})", "a\uFFFDb", ""},
      {R"({"text":"\udc00","error":"x"})", "\uFFFD", "x"},
      {R"({"text":"\ud800\ud83d\ude00"})", "\uFFFD\U0001F600", ""},
      {R"({"text":"\\ud800"})", "\\ud800", ""},
      // Numbers beyond a double's range are still JSON; no field takes one.
      {R"({"text":"hola","confidence":1e400})", "hola", ""},
      {R"({"n":[-1E+400,5e-9999,123456789012345678901234567890],"text":"1e400 \"-9\"","error":"x"})",
       "1e400 \"-9\"", "x"},
  };
  for (const auto& c : cases) {
    const Reply r = decodeReply(c.body);
    EXPECT_EQ(r.text, c.text) << c.body;
    EXPECT_EQ(r.error, c.error) << c.body;
  }
}

// Unlike trailing text after the first value, a malformed number anywhere inside it, such as 01,
// 1. or .5, empties both fields even when text itself is a valid string.
TEST(DecodeReply, LeavesFieldsEmptyForWrongTypesAndBrokenBodies) {
  for (const std::string body : {
           R"({"text":null})",
           R"({"text":5,"error":false})",
           R"({"text":["a"]})",
           R"({"text":{"text":"a"}})",
           R"({"other":"a"})",
           R"({"texts":"a","tex":"b"})",
           R"(["text","a"])",
           R"("text")",
           "null",
           "",
           "not json",
           R"({"text":"cut)",
           R"({"text":"a",)",
           "<html>Bad gateway</html>",
           "\xEF\xBB\xBF{\"text\":\"a\"}",  // a byte-order mark is no part of JSON
           R"({"text":1e400})",
           R"({"text":"a","n":01})",
           R"({"text":"a","n":1.})",
           R"({"text":"a","n":-})",
           R"({"text":"a","n":.5})",
           R"({"text":"a","n":1e})",
       }) {
    const Reply r = decodeReply(body);
    EXPECT_EQ(r.text, "") << body;
    EXPECT_EQ(r.error, "") << body;
  }
}

}  // namespace
}  // namespace tolvane
