// The opener: `open <url>` hands the address to the desktop's opener, and
// `open -n <bundle>.app` starts a new instance of the application bundle.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "shell/process.h"

namespace {

constexpr const char* kXdgOpen = "/usr/bin/xdg-open";
constexpr std::string_view kSystemSettings = "x-apple.systempreferences:";
constexpr std::string_view kBundleSuffix = ".app";

int usage() {
  std::fputs("usage: open <url> | open -n <application bundle>\n", stderr);
  return 1;
}

int openAddress(const std::string& address) {
  if (address.starts_with(kSystemSettings)) {
    std::fprintf(stderr, "open: System Settings has no counterpart on this system: %s\n", address.c_str());
    return 1;
  }
  // Replaces this process, so the caller waits exactly as long as xdg-open.
  execl(kXdgOpen, "xdg-open", address.c_str(), static_cast<char*>(nullptr));
  std::perror("open: xdg-open");
  return 1;
}

int openNewInstance(const std::filesystem::path& given) {
  std::filesystem::path bundle = given.lexically_normal();
  if (!bundle.has_filename()) bundle = bundle.parent_path();
  std::string name = bundle.filename().string();
  if (!name.ends_with(kBundleSuffix) || name.size() == kBundleSuffix.size()) {
    std::fprintf(stderr, "open: not an application bundle: %s\n", given.c_str());
    return 1;
  }
  name.resize(name.size() - kBundleSuffix.size());
  std::filesystem::path executable = bundle / "Contents/MacOS" / name;
  if (access(executable.c_str(), X_OK) != 0 || !tolvane::startDetached(executable.string(), {})) {
    std::fprintf(stderr, "open: cannot start %s\n", executable.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && argv[1][0] != '-' && argv[1][0] != '\0') return openAddress(argv[1]);
  if (argc == 3 && std::string_view(argv[1]) == "-n" && argv[2][0] != '\0') {
    return openNewInstance(argv[2]);
  }
  return usage();
}
