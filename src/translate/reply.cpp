#include "translate/reply.h"

#include <cstddef>
#include <nlohmann/json.hpp>

#include "common/ascii.h"
#include "common/utf8.h"

namespace tolvane {

namespace {

// Collects the string members of a top-level object, in the order they come,
// so a later member for the same field wins as it would in a plain decoder.
class ReplyReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Reply reply;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }

  bool string(string_t& s) override {
    if (depth_ == 1 && field_ != nullptr) *field_ = s;
    return value();
  }

  bool start_object(std::size_t) override { return open(); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    field_ = depth_ == 1 ? fieldFor(name) : nullptr;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // An exact match would win over a case-blind one, but no two fields here
  // differ only in case, so the case-blind test decides alone.
  std::string* fieldFor(std::string_view name) {
    if (equalsIgnoringAsciiCase(name, "text")) return &reply.text;
    if (equalsIgnoringAsciiCase(name, "error")) return &reply.error;
    return nullptr;
  }

  bool value() {
    if (depth_ == 1) field_ = nullptr;
    return true;
  }

  bool open() {
    ++depth_;
    field_ = nullptr;
    return true;
  }

  bool close() {
    --depth_;
    field_ = nullptr;
    return true;
  }

  int depth_ = 0;
  std::string* field_ = nullptr;
};

// The service speaks UTF-8; a stray invalid byte becomes U+FFFD rather than
// spoiling the whole reply.
std::string validUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) appendUtf8(out, nextCodePoint(s, i));
  return out;
}

// The value of the escape \uXXXX at `i`, or -1 when there is none.
long escapedUnit(std::string_view s, std::size_t i) {
  if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u') return -1;
  long unit = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const char c = s[k];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && isDigit(s[i])) ++i;
  return i;
}

// Whether the whole of `t` is a number as JSON writes one.
bool isJsonNumber(std::string_view t) {
  std::size_t i = t.starts_with('-') ? 1 : 0;
  if (i == t.size() || !isDigit(t[i])) return false;
  i = t[i] == '0' ? i + 1 : skipDigits(t, i);
  if (i < t.size() && t[i] == '.') {
    if (i + 1 == t.size() || !isDigit(t[i + 1])) return false;
    i = skipDigits(t, i + 1);
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size() || !isDigit(t[i])) return false;
    i = skipDigits(t, i);
  }
  return i == t.size();
}

// Copies the escape at `i` of a string; returns where the string goes on.
// An escaped surrogate without its partner is still well-formed JSON; the
// parser refuses it, so it is read as U+FFFD, like an invalid byte.
std::size_t copyEscape(std::string_view s, std::size_t i, std::string& out) {
  const long unit = escapedUnit(s, i);
  if (unit < 0xD800 || unit > 0xDFFF) {  // any other escape, kept whole
    out.append(s.substr(i, 2));
    return i + 2;
  }
  const long next = escapedUnit(s, i + 6);
  if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
    out.append(s.substr(i, 12));
    return i + 12;
  }
  out += "\\ufffd";
  return i + 6;
}

// Copies the number-like run at `i`; returns where it ends. A well-formed
// number becomes 0: no field takes a number, and the parser refuses one
// beyond the range of a double (1e400), which JSON allows. Anything else is
// kept for the parser to refuse.
std::size_t copyNumber(std::string_view s, std::size_t i, std::string& out) {
  const std::size_t end = s.find_first_not_of("0123456789+-.eE", i);
  const std::string_view run = s.substr(i, end - i);
  if (isJsonNumber(run)) {
    out += '0';
  } else {
    out.append(run);
  }
  return end == std::string_view::npos ? s.size() : end;
}

// The body as the parser should see it: what JSON allows but the parser
// refuses (a lone surrogate, a number out of range) is made harmless.
std::string forParser(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool inString = false;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (inString && c == '\\') {
      i = copyEscape(s, i, out);
    } else if (!inString && (c == '-' || isDigit(c))) {
      i = copyNumber(s, i, out);
    } else {
      if (c == '"') inString = !inString;
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

Reply decodeReply(std::string_view body) {
  // The parser would skip a byte-order mark, but JSON has none.
  if (body.starts_with("\xEF\xBB\xBF")) return {};
  ReplyReader reader;
  const std::string input = forParser(validUtf8(body));
  const bool strict = false;  // stop after the first value
  if (!nlohmann::json::sax_parse(input, &reader, nlohmann::json::input_format_t::json, strict)) {
    return {};
  }
  return reader.reply;
}

}  // namespace tolvane
