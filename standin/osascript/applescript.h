// The AppleScript this system's script runner understands: exactly the
// dialog and notification forms the program sends, nothing else. Parsing
// never evaluates anything; string literals are only ever data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvane::standin {

struct Dialog {
  std::string text;
  std::optional<std::string> title;
  std::vector<std::string> buttons;
  // Index into buttons; none when no button is the default.
  std::optional<std::size_t> defaultButton;
  bool caution = false;
  // Written as `button returned of (display dialog …)`: the answer is the
  // bare title of the clicked button.
  bool buttonReturned = false;
};

struct Notification {
  std::string text;
  std::string title;
};

struct SyntaxError {
  std::string message;
};

using Script = std::variant<SyntaxError, Dialog, Notification>;

// Accepts, with blanks between words and white space around the whole:
//   display dialog S [with title S] [buttons {S, …}] [default button N] [with icon caution]
//   button returned of (display dialog …)
//   display notification S with title S
// where S is a string literal with the escapes \" \\ \n \r \t and may hold
// line breaks. Keywords ignore case, as AppleScript does.
Script parseScript(std::string_view script);

}  // namespace tolvane::standin
