/*
 * Checks that requestBody writes compact JSON in the key order from, text, to, with from empty.
 */
#include "translate/request_body.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

TEST(RequestBody, IsCompactWithFromEmptyAndTheDirection) {
  EXPECT_EQ(requestBody("Hello", "th"), R"({"from":"","text":"Hello","to":"th"})");
  EXPECT_EQ(requestBody("", "en"), R"({"from":"","text":"","to":"en"})");
}

TEST(RequestBody, EscapesTheText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("a\0b\x01\x1f\x7f", 6), "\"a\\u0000b\\u0001\\u001f\x7f\""},
      {"<a href='x'>&amp;</a>", R"("\u003ca href='x'\u003e\u0026amp;\u003c/a\u003e")"},
      {"\u2028|\u2029", R"("\u2028|\u2029")"},
      {"สวัสดี / é 😀", "\"สวัสดี / é 😀\""},
      {"a\xff" "b\xC3", "\"a\uFFFDb\uFFFD\""},
      {"\xE0\xB8", "\"\uFFFD\uFFFD\""},
  };
  for (const auto& [text, json] : cases) {
    EXPECT_EQ(requestBody(text, "th"), R"({"from":"","text":)" + json + R"(,"to":"th"})");
  }
}

}  // namespace
}  // namespace tolvane
