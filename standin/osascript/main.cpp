// The script runner: shows the dialogs and notifications of the scripts it
// understands with zenity and notify-send, and refuses every other script.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "applescript.h"
#include "notify_send.h"
#include "shell/process.h"

namespace {

using tolvane::runForOutput;
using namespace tolvane::standin;

constexpr const char* kZenity = "/usr/bin/zenity";

int cancelled() {
  std::fputs("execution error: User canceled. (-128)\n", stderr);
  return 1;
}

// Without its own OK and Cancel buttons zenity prints the title of the button
// clicked; the first button added has the focus, so it is the default.
std::vector<std::string> zenityArguments(const Dialog& d) {
  std::vector<std::string> args = {"--question", "--switch", "--no-markup",
                                   "--title=" + d.title.value_or(""), "--text=" + d.text};
  // A plain dialog informs; only a caution dialog warns. Neither asks.
  args.push_back(d.caution ? "--icon-name=dialog-warning" : "--icon-name=dialog-information");
  if (d.defaultButton) args.push_back("--extra-button=" + d.buttons[*d.defaultButton]);
  for (std::size_t i = 0; i < d.buttons.size(); ++i) {
    if (i != d.defaultButton) args.push_back("--extra-button=" + d.buttons[i]);
  }
  return args;
}

int show(const Dialog& d) {
  std::string clicked = runForOutput(kZenity, zenityArguments(d));
  bool isButton = false;
  for (const std::string& b : d.buttons) isButton = isButton || b == clicked;
  // Closing the window, like the Cancel button, ends the script with an error.
  if (!isButton || clicked == "Cancel") return cancelled();
  std::string answer = d.buttonReturned ? clicked : "button returned:" + clicked;
  std::printf("%s\n", answer.c_str());
  return 0;
}

int show(const Notification& n) {
  notifySend(n.title, n.text);
  return 0;
}

int show(const SyntaxError& e) {
  std::fprintf(stderr, "syntax error: %s\n", e.message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "-e") {
    std::fputs("usage: osascript -e <script>\n", stderr);
    return 1;
  }
  return std::visit([](const auto& script) { return show(script); }, parseScript(argv[2]));
}
