// Calls a conversion through the engine exactly as the shell does: one
// process-wide engine built from the embedded script.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/engine.h"

namespace tolvane::test {

inline engine& sharedEngine() {
  static std::unique_ptr<engine> built = [] {
    auto [e, error] = newEngine();
    if (!e) ADD_FAILURE() << "newEngine: " << error;
    return std::move(e);
  }();
  return *built;
}

// The converted text; a script error fails the calling test.
inline std::string runMode(std::string_view mode, std::string_view text) {
  Result r = sharedEngine().Run(mode, text);
  EXPECT_TRUE(r.ok()) << mode << ": " << r.error.value_or("");
  return r.text;
}

// One row of a conversion table.
struct Case {
  std::string text;
  std::string want;
  const char* why;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.why; }

}  // namespace tolvane::test
