#include "shell/proc_info.h"

#ifdef __APPLE__
#include <crt_externs.h>
#include <libproc.h>
#else
#include <fstream>
#include <iterator>
#endif

#include <unistd.h>

#include <climits>
#include <string_view>

namespace tolvane {

#ifdef __APPLE__

std::string executablePath(pid_t pid) {
  char path[PROC_PIDPATHINFO_MAXSIZE];
  int n = proc_pidpath(pid, path, sizeof path);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::string invocationPath() {
  char** argv = *_NSGetArgv();
  return *_NSGetArgc() > 0 && argv[0] != nullptr ? std::string(argv[0]) : std::string();
}

#else

std::string executablePath(pid_t pid) {
  std::string link = "/proc/" + std::to_string(pid) + "/exe";
  char buffer[PATH_MAX];
  ssize_t n = readlink(link.c_str(), buffer, sizeof buffer);
  if (n <= 0) return {};
  // An executable replaced on disk while it runs, as by an update, is still
  // reported by the path it was started from.
  std::string_view path(buffer, static_cast<std::size_t>(n));
  constexpr std::string_view replaced = " (deleted)";
  if (path.ends_with(replaced)) path.remove_suffix(replaced.size());
  return std::string(path);
}

std::string invocationPath() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.substr(0, all.find('\0'));
}

#endif

}  // namespace tolvane
