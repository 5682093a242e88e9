/*
 * Writes the request body by hand: requestBody joins fixed member names with two strings escaped
 * by appendJsonString, which walks the input one code point at a time through nextCodePoint and
 * writes each one either escaped or as UTF-8.
 */
#include "translate/request_body.h"

#include <cstddef>
#include <cstdio>

#include "common/utf8.h"

namespace tolvane {

namespace {

void appendUnicodeEscape(std::string& out, char32_t cp) {
  char buf[7];
  std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(cp));
  out += buf;
}

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const char32_t cp = nextCodePoint(s, i);
    switch (cp) {
      case U'"': out += "\\\""; break;
      case U'\\': out += "\\\\"; break;
      case U'\b': out += "\\b"; break;
      case U'\f': out += "\\f"; break;
      case U'\n': out += "\\n"; break;
      case U'\r': out += "\\r"; break;
      case U'\t': out += "\\t"; break;
      case U'<':
      case U'>':
      case U'&':
      case 0x2028:
      case 0x2029: appendUnicodeEscape(out, cp); break;
      default:
        if (cp < 0x20) {
          appendUnicodeEscape(out, cp);
        } else {
          appendUtf8(out, cp);
        }
    }
  }
  out += '"';
}

}  // namespace

std::string requestBody(std::string_view text, std::string_view to) {
  std::string body = R"({"from":"","text":)";
  appendJsonString(body, text);
  body += R"(,"to":)";
  appendJsonString(body, to);
  body += '}';
  return body;
}

}  // namespace tolvane
