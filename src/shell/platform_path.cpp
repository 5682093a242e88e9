/*
 * Prefixes each macOS path with one shared root that is fixed at build time; the test hook
 * replaces that root for all later calls.
 */
#include "shell/platform_path.h"

#include "shell/platform_root_for_tests.h"

namespace tolvane {
namespace {

std::string& root() {
  static std::string value = TOLVANE_PLATFORM_ROOT;
  return value;
}

}  // namespace

std::string platformPath(std::string_view macPath) { return root() + std::string(macPath); }

void setPlatformRootForTests(std::string value) { root() = std::move(value); }

}  // namespace tolvane
