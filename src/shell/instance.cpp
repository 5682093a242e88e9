#include "shell/instance.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>

#include "common/trim.h"
#include "i18n/catalogue.h"
#include "shell/dialogs.h"
#include "shell/proc_info.h"
#include "shell/process.h"

namespace tolvane {
namespace {

const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// An optional sign and decimal digits, within the signed 64-bit range.
std::optional<long long> parsePid(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  unsigned long long magnitude = 0;
  const unsigned long long limit =
      static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + (negative ? 1 : 0);
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    unsigned digit = static_cast<unsigned>(c - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<long long>(magnitude);
  return magnitude == limit ? std::numeric_limits<long long>::min()
                            : -static_cast<long long>(magnitude);
}

bool sameProgram(pid_t pid) {
  std::string theirs = executablePath(pid);
  return !theirs.empty() && theirs == executablePath(getpid());
}

// Only a pid that fits the system's pid type is ever signalled: a larger one
// would wrap to a negative value and name a process group.
bool isRunningInstance(long long stored) {
  if (stored <= 0 || stored > std::numeric_limits<pid_t>::max()) return false;
  auto pid = static_cast<pid_t>(stored);
  return pid != getpid() && kill(pid, 0) == 0 && sameProgram(pid);
}

// A pid with white space needs a few dozen bytes; a longer file is no pid
// file of ours, and reading all of it could take without end.
constexpr std::size_t kMaxPidFileSize = 4096;

// Another process may hold the lock for as long as it likes; after about a
// second the guard goes on without it, as it would with no lock at all.
constexpr int kLockTries = 100;
constexpr auto kLockPause = std::chrono::milliseconds(10);

// Without HOME the file sits in a folder that other users can write to:
// nothing planted at the path is followed, and opening a FIFO there must not
// wait for a writer.
int openPidFile(const std::string& path, int flags) {
  return open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

bool tryLockExclusive(int fd) {
  for (int attempt = 0; attempt < kLockTries; ++attempt) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    std::this_thread::sleep_for(kLockPause);
  }
  return false;
}

// Holds the pid file locked while it is read and rewritten, so that two
// instances started at the same moment cannot both find it free. The lock is
// taken on the file that is still at the path: one removed while we waited
// for it is opened again.
class PidFileLock {
 public:
  explicit PidFileLock(const std::string& path) {
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
      int fd = openPidFile(path, O_RDWR | O_CREAT);
      if (fd < 0) return;
      if (!tryLockExclusive(fd)) {
        close(fd);
        return;
      }
      struct stat held {};
      struct stat current {};
      if (fstat(fd, &held) == 0 && lstat(path.c_str(), &current) == 0 &&
          held.st_dev == current.st_dev && held.st_ino == current.st_ino) {
        fd_ = fd;
      } else {
        close(fd);
      }
    }
  }
  ~PidFileLock() { release(); }
  PidFileLock(const PidFileLock&) = delete;
  PidFileLock& operator=(const PidFileLock&) = delete;

  int fd() const { return fd_; }
  void release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// The content, or nothing when the file is longer than a pid file can be.
std::optional<std::string> readBounded(int fd) {
  std::string content(kMaxPidFileSize + 1, '\0');
  std::size_t size = 0;
  while (size < content.size()) {
    ssize_t n = pread(fd, content.data() + size, content.size() - size, static_cast<off_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > kMaxPidFileSize) return std::nullopt;
  content.resize(size);
  return content;
}

std::optional<std::string> readPidFile(const std::string& path, const PidFileLock& lock) {
  if (lock.fd() >= 0) return readBounded(lock.fd());
  int fd = openPidFile(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content = readBounded(fd);
  close(fd);
  return content;
}

void writeOwnPid(const std::string& path, const PidFileLock& lock) {
  std::string digits = std::to_string(getpid());
  int fd = lock.fd() >= 0 ? lock.fd() : openPidFile(path, O_WRONLY | O_CREAT);
  if (fd < 0) return;
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd, digits.data(), digits.size(), 0);
  }
  if (fd != lock.fd()) close(fd);
}

}  // namespace

std::string pidFile() {
  std::filesystem::path folder = "/tmp";
  if (const char* home = nonEmptyEnv("HOME")) {
    folder = std::filesystem::path(home) / "Library/Caches";
  } else if (const char* tmp = nonEmptyEnv("TMPDIR")) {
    folder = tmp;
  }
  return (folder / "Tolvane.pid").lexically_normal().string();
}

void checkRunning() {
  std::string path = pidFile();
  PidFileLock lock(path);
  const std::optional<std::string> content = readPidFile(path, lock);
  const std::optional<long long> stored = content ? parsePid(trimSpace(*content)) : std::nullopt;
  if (stored && isRunningInstance(*stored)) {
    // Not held across the dialog: a third start must not wait for the user.
    lock.release();
    std::string answer = osascript(
        T("button returned of (display dialog \"Tolvane กำลังทำงานอยู่แล้ว\\n\\nต้องการปิด "
          "Tolvane ไหม?\" with title \"Tolvane\" buttons {\"ยกเลิก\", \"ปิด Tolvane\"} default "
          "button 2)"));
    if (answer == T("ปิด Tolvane")) {
      // The user may have taken their time: the pid must still name a
      // running instance, not whatever process has it now.
      if (isRunningInstance(*stored)) kill(static_cast<pid_t>(*stored), SIGTERM);
      removePidFile();
    }
    exitProcess(0);
  }
  writeOwnPid(path, lock);
}

void removePidFile() {
  std::string path = pidFile();
  // Under the lock, so that a start checking the file at this moment sees
  // either the old file or none. A link at the path is removed itself, never
  // its target.
  int fd = openPidFile(path, O_RDONLY);
  if (fd >= 0) tryLockExclusive(fd);
  unlink(path.c_str());
  if (fd >= 0) close(fd);
}

}  // namespace tolvane
