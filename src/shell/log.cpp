/*
 * Appends time-stamped lines to one per-user log file. openLog opens it once and publishes the
 * descriptor through an atomic. logf_ builds the whole line from timePrefix and vformat, then
 * writes it under a mutex. Until openLog succeeds the descriptor is -1 and every logf_ returns at
 * once.
 */
#include "shell/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "shell/proc_info.h"

namespace tolvane {
namespace {

std::atomic<int> logFile{-1};
std::mutex writing;

std::string logPath() {
  const char* home = std::getenv("HOME");
  std::filesystem::path path = "Library/Logs/Tolvane.log";
  // Without HOME, the path stays relative and is resolved against the working directory.
  if (home != nullptr && *home != '\0') path = (std::filesystem::path(home) / path).lexically_normal();
  return path.string();
}

std::string vformat(const char* format, va_list args) {
  va_list again;
  // The first vsnprintf consumes args, so a second pass needs its own copy.
  va_copy(again, args);
  char small[512];
  // Example: a 600-byte result gives n = 600, which does not fit in 512. The text is resized to
  // 601 for the terminator, formatted again from the copy and cut back to 600.
  int n = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (n < 0) {
    // When formatting fails, the raw format string is logged instead.
    text = format;
  } else if (static_cast<std::size_t>(n) < sizeof small) {
    text.assign(small, static_cast<std::size_t>(n));
  } else {
    text.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(n));
  }
  va_end(again);
  return text;
}

}  // namespace

std::string timePrefix(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  auto second = floor<seconds>(when);
  // Example: at 12:00:00.7539 the whole second is 12:00:00 and millis is 753; the rest is dropped,
  // not rounded.
  auto millis = duration_cast<milliseconds>(when - second).count();
  std::time_t t = system_clock::to_time_t(second);
  std::tm local{};
  localtime_r(&t, &local);
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "%02d:%02d:%02d.%03d ", local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<int>(millis));
  return prefix;
}

void openLog() {
  int fd = open(logPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  logFile.store(fd);
  // The log and standard error now share one open file, so anything written to stderr lands in the
  // log.
  dup2(fd, STDERR_FILENO);
  std::string exe = invocationPath();
  // Falls back to the path of the running executable when no invocation path is known.
  if (exe.empty()) exe = executablePath(getpid());
  logf_("start pid=%d exe=%s", static_cast<int>(getpid()), exe.c_str());
}

void logf_(const char* format, ...) {
  int fd = logFile.load();
  if (fd < 0) return;
  va_list args;
  va_start(args, format);
  std::string line = timePrefix(std::chrono::system_clock::now()) + vformat(format, args) + "\n";
  va_end(args);
  std::lock_guard<std::mutex> lock(writing);
  // One write per line, so lines from threads and other processes never mix.
  [[maybe_unused]] ssize_t written = write(fd, line.data(), line.size());
}

}  // namespace tolvane
