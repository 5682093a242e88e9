/*
 * Builds AppleScript texts and runs them through the system script runner. Run-time text is quoted
 * by q before it joins a script. notify hands its script to a detached thread, while fatal blocks
 * on its dialog and then exits.
 */
#include "shell/dialogs.h"

#include <system_error>
#include <thread>

#include "i18n/catalogue.h"
#include "shell/log.h"
#include "shell/platform_path.h"
#include "shell/process.h"

namespace tolvane {

std::string osascript(std::string_view script) {
  return runForOutput(platformPath("/usr/bin/osascript"), {"-e", std::string(script)});
}

// Puts a backslash before each backslash or double quote and wraps the result in quotes, so a\b"c
// becomes "a\\b\"c".
std::string q(std::string_view text) {
  std::string literal = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') literal += '\\';
    literal += c;
  }
  literal += '"';
  return literal;
}

void notify(std::string_view message) {
  std::string script = "display notification " + q(message) + " with title \"Tolvane\"";
  try {
    // The lambda owns the moved script, so the text outlives this call while the detached thread
    // still runs.
    std::thread([script = std::move(script)] { osascript(script); }).detach();
  } catch (const std::system_error&) {
    // No thread, no notification; the caller goes on as if it had been shown.
  }
}

void fatal(std::string_view message) {
  std::string text(message);
  logf_("fatal: %s", text.c_str());
  osascript("display dialog " + q(text) +
            T(" with title \"Tolvane\" buttons {\"ตกลง\"} default button 1 with icon caution"));
  exitProcess(1);
}

}  // namespace tolvane
