/*
 * Parses the few AppleScript commands accepted here (display dialog, display notification and
 * button returned of (display dialog …)) into a Script value. Parser reads a string_view with one
 * cursor: each reader skips spaces and tabs, takes its token and throws Refused on anything else,
 * which parseScript turns into a SyntaxError with the message. Keywords match in any case as whole
 * words; line breaks are allowed only before and after the command.
 */
#include "applescript.h"

#include <cctype>
#include <stdexcept>

namespace tolvane::standin {
namespace {

// AppleScript refuses more buttons than this in one dialog.
constexpr std::size_t kMaxButtons = 3;

struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  Script script() {
    skipWhiteSpace();
    Script result = SyntaxError{};
    if (word("button")) {
      expectWords({"returned", "of"});
      expect('(');
      expectWords({"display", "dialog"});
      Dialog d = dialog();
      expect(')');
      d.buttonReturned = true;
      result = d;
    } else {
      expectWords({"display"});
      if (word("dialog")) {
        result = dialog();
      } else if (word("notification")) {
        result = notification();
      } else {
        throw Refused("expected dialog or notification after display");
      }
    }
    skipWhiteSpace();
    // Text after the command, such as a second command, is refused.
    if (pos_ != s_.size()) throw Refused("unexpected text at offset " + std::to_string(pos_));
    return result;
  }

 private:
  Dialog dialog() {
    Dialog d;
    d.text = string();
    bool buttonsGiven = false;
    if (words({"with", "title"})) d.title = string();
    if (word("buttons")) {
      d.buttons = list();
      buttonsGiven = true;
    } else {
      // Without a buttons list the dialog has Cancel and OK, with OK the default; a given list has
      // no default unless one is named.
      d.buttons = {"Cancel", "OK"};
      d.defaultButton = 1;
    }
    if (words({"default", "button"})) {
      std::size_t n = number();
      // The default button is counted from 1: with buttons {"A", "B"}, default button 2 stores
      // index 1, and 3 is refused.
      if (n < 1 || n > d.buttons.size()) throw Refused("default button out of range");
      d.defaultButton = n - 1;
    } else if (buttonsGiven) {
      d.defaultButton.reset();
    }
    if (words({"with", "icon"})) {
      expectWords({"caution"});
      d.caution = true;
    }
    return d;
  }

  Notification notification() {
    Notification n;
    n.text = string();
    expectWords({"with", "title"});
    n.title = string();
    return n;
  }

  std::vector<std::string> list() {
    expect('{');
    // At least one string is needed, so empty braces are refused; the button limit is checked
    // after the whole list is read.
    std::vector<std::string> items{string()};
    while (peek(',')) {
      ++pos_;
      items.push_back(string());
    }
    expect('}');
    if (items.size() > kMaxButtons) throw Refused("too many buttons");
    return items;
  }

  std::string string() {
    blanks();
    if (pos_ >= s_.size() || s_[pos_] != '"') throw Refused("expected a string");
    ++pos_;
    std::string out;
    for (;;) {
      if (pos_ >= s_.size()) throw Refused("unterminated string");
      char c = s_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) throw Refused("unterminated string");
      switch (s_[pos_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: throw Refused("unknown escape in a string");
      }
    }
  }

  std::size_t number() {
    blanks();
    std::size_t start = pos_;
    std::size_t n = 0;
    // Reads at most four digits, so there is no overflow; a fifth digit or a letter right after
    // counts as an unended word and is refused. "2" gives 2, while "12345" and "2x" fail.
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) && pos_ - start < 4) {
      n = n * 10 + static_cast<std::size_t>(s_[pos_++] - '0');
    }
    if (pos_ == start || endsWord()) throw Refused("expected a number");
    return n;
  }

  // Consumes `w` as a whole word (any case) if it comes next.
  bool word(std::string_view w) {
    blanks();
    if (s_.size() - pos_ < w.size()) return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
      // Only the input is lowered, so w must be given in lower case.
      if (std::tolower(static_cast<unsigned char>(s_[pos_ + i])) != w[i]) return false;
    }
    std::size_t saved = pos_;
    pos_ += w.size();
    // A prefix match is undone: word("display") against "displayed" leaves the cursor where it
    // was.
    if (endsWord()) {
      pos_ = saved;
      return false;
    }
    return true;
  }

  // Consumes the whole phrase, or nothing.
  bool words(std::initializer_list<std::string_view> phrase) {
    // Restoring matters: when "with icon" follows, the failed "with title" gives back "with" for
    // the next try.
    std::size_t saved = pos_;
    for (std::string_view w : phrase) {
      if (!word(w)) {
        pos_ = saved;
        return false;
      }
    }
    return true;
  }

  void expectWords(std::initializer_list<std::string_view> phrase) {
    if (!words(phrase)) throw Refused("expected " + std::string(*phrase.begin()));
  }

  // True when a word character follows, so the token before it did not end.
  bool endsWord() const {
    return pos_ < s_.size() &&
           (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_');
  }

  bool peek(char c) {
    blanks();
    return pos_ < s_.size() && s_[pos_] == c;
  }

  void expect(char c) {
    if (!peek(c)) throw Refused(std::string("expected ") + c);
    ++pos_;
  }

  // Only spaces and tabs, so a line break inside the command is refused.
  void blanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }

  void skipWhiteSpace() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

Script parseScript(std::string_view script) {
  try {
    return Parser(script).script();
  } catch (const Refused& e) {
    return SyntaxError{e.what()};
  }
}

}  // namespace tolvane::standin
