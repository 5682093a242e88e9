/*
 * Reports the executable paths of this and other processes, with one macOS branch and one Linux
 * branch behind the same functions. Relative launch paths are anchored to the working directory
 * captured during static initialisation, so a later chdir cannot change them. Each failure comes
 * back as the empty string.
 */
#include "shell/proc_info.h"

#ifdef __APPLE__
#include <crt_externs.h>
#include <libproc.h>
#include <mach-o/dyld.h>
#elif defined(__linux__)
#include <sys/auxv.h>

#include <fstream>
#include <iterator>
#endif

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string_view>

namespace tolvane {

namespace {

// An unreadable working directory gives the empty string. absoluteAtStart then turns "bin/tool"
// into "/bin/tool".
std::string workingDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

// Taken while the program loads, before anything could change it.
const std::string startDirectory = workingDirectory();

// Absolute and empty paths pass unchanged. "bin/tool" started in /work becomes "/work/bin/tool",
// and dot segments are kept as they are.
std::string absoluteAtStart(std::string path) {
  if (path.empty() || path.front() == '/') return path;
  return startDirectory + "/" + path;
}

}  // namespace

#ifdef __APPLE__

std::string executablePath(pid_t pid) {
  char path[PROC_PIDPATHINFO_MAXSIZE];
  int n = proc_pidpath(pid, path, sizeof path);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::string launchPath() {
  uint32_t size = 0;
  // This first call only reports the size needed, terminating null included, so the second call
  // fills a string of exactly that length.
  _NSGetExecutablePath(nullptr, &size);
  std::string path(size, '\0');
  if (_NSGetExecutablePath(path.data(), &size) != 0) return {};
  path.resize(path.find('\0'));
  return absoluteAtStart(std::move(path));
}

std::string resolvedLaunchPath() {
  char resolved[PATH_MAX];
  const std::string path = launchPath();
  return !path.empty() && realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string invocationPath() {
  char** argv = *_NSGetArgv();
  return *_NSGetArgc() > 0 && argv[0] != nullptr ? std::string(argv[0]) : std::string();
}

#elif defined(__linux__)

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

std::string launchPath() {
  // AT_EXECFN is the path handed to exec, not argv[0], and may be relative.
  const auto* given = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  return given != nullptr ? absoluteAtStart(given) : std::string();
}

std::string resolvedLaunchPath() { return executablePath(getpid()); }

std::string invocationPath() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // cmdline separates arguments with nulls, so the text before the first null is argv[0]; an
  // unreadable file gives empty text.
  return all.substr(0, all.find('\0'));
}

#endif

}  // namespace tolvane
