#include "desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tolvane::e2e {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string trim(std::string s) {
  const char* blanks = " \t\r\n";
  s.erase(s.find_last_not_of(blanks) + 1);
  s.erase(0, s.find_first_not_of(blanks));
  return s;
}

std::vector<std::string> splitZeros(const std::string& s) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start < s.size()) {
    auto end = s.find('\0', start);
    if (end == std::string::npos) end = s.size();
    parts.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

pid_t spawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& out) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// Xvfb picks a free display itself and writes its number to a pipe.
std::pair<pid_t, std::string> startXvfb() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24",
                                   "-nolisten", "tcp"};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  pid_t pid = spawnWith(argv, env, "/dev/null");
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not report a display");
  return {pid, ":" + number};
}

}  // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

Desktop::Desktop() {
  std::string pattern = (fs::temp_directory_path() / "tolvane-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  dir_ = pattern;
  home_ = dir_ / "home";
  fs::create_directories(home_ / "Library/Logs");
  fs::create_directories(home_ / "Library/Caches");

  // Notifications are recorded instead of shown: there is no notification
  // service on a bare X server.
  fs::create_directories(dir_ / "bin");
  {
    std::ofstream fake(dir_ / "bin/notify-send");
    fake << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$HOME/notifications\"\n";
  }
  fs::permissions(dir_ / "bin/notify-send", fs::perms::owner_all, fs::perm_options::add);

  auto [pid, display] = startXvfb();
  xvfb_ = pid;
  display_ = display;

  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    for (const char* drop : {"DISPLAY=", "HOME=", "PATH=", "DBUS_SESSION_BUS_ADDRESS=", "TMPDIR="}) {
      if (entry.rfind(drop, 0) == 0) entry.clear();
    }
    if (!entry.empty()) env_.push_back(entry);
  }
  const char* path = std::getenv("PATH");
  env_.push_back("PATH=" + (dir_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
  env_.push_back("DISPLAY=" + display_);
  env_.push_back("HOME=" + home_.string());
  env_.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir_ / "no-bus").string());
  env_.push_back("NO_AT_BRIDGE=1");

  if (!eventually([&] { return !run({"xdpyinfo"}).empty(); })) throw std::runtime_error("X server not ready");
}

Desktop::~Desktop() {
  for (pid_t pid : adopted_) kill(pid, SIGKILL);
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    kill(*it, SIGKILL);
    waitpid(*it, nullptr, 0);
  }
  kill(xvfb_, SIGKILL);
  waitpid(xvfb_, nullptr, 0);
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

pid_t Desktop::spawn(const std::vector<std::string>& argv, const fs::path& out) {
  pid_t pid = spawnWith(argv, env_, out);
  children_.push_back(pid);
  return pid;
}

std::string Desktop::run(const std::vector<std::string>& argv) {
  const fs::path out = dir_ / "run-out";
  pid_t pid = spawnWith(argv, env_, out);
  waitpid(pid, nullptr, 0);
  return trim(readFile(out));
}

std::optional<int> Desktop::waitExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  bool ended = eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
  if (!ended) return std::nullopt;
  std::erase(children_, pid);
  return status;
}

pid_t Desktop::startTolvane() {
  pid_t pid = spawn({TOLVANE_EXE});
  if (!waitForLog("running")) throw std::runtime_error("Tolvane did not start:\n" + log());
  std::string dialog = waitForWindow("Tolvane · Quenmora");
  if (dialog.empty()) throw std::runtime_error("no start-up dialog");
  for (const auto& text : dialogTexts()) startupDialog_ += text;
  pressKeys(dialog, "Return");
  eventually([&] { return dialogTexts().empty(); });
  return pid;
}

std::string Desktop::log() const { return readFile(logPath()); }

std::vector<std::string> Desktop::logMessages() const {
  std::vector<std::string> messages;
  // "HH:MM:SS.mmm " is thirteen characters.
  for (const auto& line : lines(log())) messages.push_back(line.size() > 13 ? line.substr(13) : "");
  return messages;
}

bool Desktop::waitForLog(const std::string& part, std::chrono::milliseconds limit) const {
  return eventually([&] { return log().find(part) != std::string::npos; }, limit);
}

void Desktop::setTrusted(bool trusted) {
  const fs::path store = home_ / "Library/Application Support/TolvaneStandin";
  fs::create_directories(store);
  std::ofstream(store / "accessibility") << (trusted ? "1" : "0");
}

std::string Desktop::waitForWindow(const std::string& name, std::chrono::milliseconds limit) {
  std::string window;
  eventually(
      [&] {
        window = run({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
        window = window.substr(0, window.find('\n'));
        return !window.empty();
      },
      limit);
  return window;
}

Desktop::geometry Desktop::windowGeometry(const std::string& window) {
  geometry g{};
  std::istringstream shell(run({"xdotool", "getwindowgeometry", "--shell", window}));
  for (std::string line; std::getline(shell, line);) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

void Desktop::pressKeys(const std::string& window, const std::string& keys) {
  run({"xdotool", "windowfocus", "--sync", window});
  run({"xdotool", "key", "--clearmodifiers", keys});
}

void Desktop::clickAt(int x, int y) {
  run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  run({"xdotool", "click", "1"});
}

std::vector<std::string> Desktop::dialogTexts() const {
  std::vector<std::string> texts;
  const std::string ourHome = "HOME=" + home_.string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const auto argv = splitZeros(readFile(entry.path() / "cmdline"));
    if (argv.empty() || fs::path(argv[0]).filename() != "zenity") continue;
    const auto env = splitZeros(readFile(entry.path() / "environ"));
    if (std::find(env.begin(), env.end(), ourHome) == env.end()) continue;
    std::string all;
    for (const auto& a : argv) all += a + "\n";
    texts.push_back(all);
  }
  return texts;
}

std::vector<std::string> Desktop::notifications() const { return lines(readFile(home_ / "notifications")); }

Desktop::field Desktop::openField(const std::string& text) {
  field f;
  f.out = dir_ / ("field-" + std::to_string(++fields_));
  const std::string title = "Field " + std::to_string(fields_);
  f.pid = spawn({"zenity", "--entry", "--title", title, "--text", "t", "--entry-text", text}, f.out);
  f.window = waitForWindow(title);
  if (f.window.empty()) throw std::runtime_error("no text field window");
  pressKeys(f.window, "ctrl+a");
  return f;
}

std::string Desktop::fieldText(const field& f) {
  pressKeys(f.window, "Return");
  waitExit(f.pid);
  std::string text = readFile(f.out);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void Desktop::setClipboard(const std::string& text) {
  const fs::path source = dir_ / "clip-in";
  std::ofstream(source, std::ios::binary) << text;
  // -quiet keeps xclip in the foreground, serving until another client owns
  // the clipboard, so it stays this test's own child.
  spawn({"xclip", "-quiet", "-selection", "clipboard", "-i", source.string()});
  eventually([&] { return clipboard() == text; });
}

std::optional<std::string> Desktop::clipboard() {
  const fs::path out = dir_ / "clip-out";
  pid_t pid = spawnWith({"xclip", "-o", "-selection", "clipboard"}, env_, out);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return readFile(out);
}

}  // namespace tolvane::e2e
