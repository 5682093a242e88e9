/*
 * Xvfb starts an X server on a free display, reads the number it reports through descriptor 3 and
 * exports it as DISPLAY; the destructor terminates and reaps the server. The window helpers ask
 * xdotool for visible windows whose name matches a title exactly. They poll every 100 ms for one
 * to appear or for all to vanish, and send keys to a focused window. answerWindow repeats the keys
 * until the window goes away.
 */
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <thread>
#include <vector>

#include "shell/process.h"

extern char** environ;

namespace tolvane::test {
namespace {

// The server writes its display number and a line feed to this descriptor.
constexpr int kDisplayFd = 3;

// Returns the text before the first line feed, or "" when no full line came before EOF, an error
// or the deadline; 200 ms polls let the deadline be rechecked.
std::string readLine(int fd, std::chrono::seconds patience) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[64];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  auto end = line.find('\n');
  return end == std::string::npos ? std::string() : line.substr(0, end);
}

}  // namespace

Xvfb::Xvfb() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 puts the write end at descriptor 3 without close-on-exec, so it survives exec while
  // out[1] itself closes.
  posix_spawn_file_actions_adddup2(&actions, out[1], kDisplayFd);
  // Sends the server's standard error to /dev/null.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0",
                                   "1280x800x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, readLine sees EOF if the server exits before writing a
  // number.
  close(out[1]);
  if (failed != 0) {
    pid_ = -1;
  } else {
    std::string number = readLine(out[0], std::chrono::seconds(30));
    // If no number arrives within 30 s, DISPLAY is left unchanged.
    if (!number.empty()) {
      display_ = ":" + number;
      setenv("DISPLAY", display_.c_str(), 1);
    }
  }
  close(out[0]);
}

Xvfb::~Xvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

namespace {

std::string visibleWindows(const std::string& title) {
  // Prints one id per line; "" means no matching window.
  return runForOutput("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
}

// Polls `done` every 100 ms until it holds or `patience` has passed.
template <typename Done>
bool pollUntil(std::chrono::seconds patience, Done done) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

}  // namespace

std::string waitForWindow(const std::string& title, std::chrono::seconds patience) {
  std::string ids;
  // The assignment inside the lambda keeps the last result, so the first id can be returned.
  pollUntil(patience, [&] { return !(ids = visibleWindows(title)).empty(); });
  return ids.substr(0, ids.find('\n'));
}

bool waitForNoWindow(const std::string& title, std::chrono::seconds patience) {
  return pollUntil(patience, [&] { return visibleWindows(title).empty(); });
}

void pressKeys(const std::string& window, const std::string& keys) {
  runForOutput("/usr/bin/xdotool", {"windowfocus", "--sync", window});
  // --clearmodifiers releases held modifiers while the keys are sent; `keys` is split on
  // whitespace, so "Tab Return" becomes two keys.
  std::vector<std::string> args = {"key", "--clearmodifiers"};
  std::istringstream names(keys);
  for (std::string key; names >> key;) args.push_back(key);
  runForOutput("/usr/bin/xdotool", args);
}

bool answerWindow(const std::string& window, const std::string& title, const std::string& keys) {
  // Up to 10 rounds of pressing and then waiting 3 s, for a dialog that missed earlier keys.
  for (int attempt = 0; attempt < 10; ++attempt) {
    pressKeys(window, keys);
    if (waitForNoWindow(title, std::chrono::seconds(3))) return true;
  }
  return false;
}

}  // namespace tolvane::test
