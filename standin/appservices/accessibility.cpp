// Accessibility trust. Synthetic input needs XTEST, so a server without it
// never trusts; the permission store lets a user (or a test) withhold and
// grant trust while the program runs, as the system's settings would.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "appkit/foundation_values.h"
#include "modifier_keys.h"
#include "quartz_types.h"
#include "x11/connection.h"

namespace tolvane::standin::quartz {
namespace {

std::string permissionStorePath() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::string(home) + "/Library/Application Support/TolvaneStandin/accessibility";
}

// Read anew at each call: a store holding 0 withholds trust.
bool withheldByStore() {
  std::string path = permissionStorePath();
  if (path.empty()) return false;
  std::ifstream store(path);
  std::string value;
  return store && (store >> value) && value == "0";
}

bool trusted() { return !withheldByStore() && hasXTest(x11::sharedDisplay()); }

bool asksToPrompt(CFDictionaryRef options) {
  id value = foundation::dictionaryValue(static_cast<id>(const_cast<void*>(options)), "AXTrustedCheckOptionPrompt");
  return foundation::numberValue(value) != 0;
}

}  // namespace
}  // namespace tolvane::standin::quartz

using namespace tolvane::standin::quartz;

TOLVANE_STANDIN_API Boolean AXIsProcessTrusted() { return trusted(); }

TOLVANE_STANDIN_API Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options) {
  bool answer = trusted();
  // There is no system prompt here: say what the user must do instead.
  if (!answer && options && asksToPrompt(options))
    std::fprintf(stderr, "Accessibility access must be granted to this program: write 1 to \"%s\"\n",
                 permissionStorePath().c_str());
  return answer;
}
