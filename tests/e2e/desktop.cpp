#include "desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "shell/process.h"

// The caller's environment, copied into env_ with HOME and DBUS_SESSION_BUS_ADDRESS left out.
extern char** environ;

namespace tolvane::e2e {

namespace fs = std::filesystem;

namespace {

// getline with '\0' splits a /proc record at each NUL. A final NUL gives no empty trailing part,
// and empty input gives an empty vector, which callers skip.
std::vector<std::string> splitZeros(const std::string& s) {
  std::vector<std::string> parts;
  std::istringstream in(s);
  for (std::string part; std::getline(in, part, '\0');) parts.push_back(part);
  return parts;
}

// A file of /proc: empty when its process ends while it is read.
std::string readProcFile(const fs::path& path) {
  // A process can exit between listing /proc and reading its file, or the file may be unreadable;
  // either way this returns empty text, which matches nothing.
  try {
    return test::readFile(path);
  } catch (const std::exception&) {
    return {};
  }
}

// A final line without a newline is still returned, and an empty text gives no lines.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // The condition is checked before the deadline, so it is always tried at least once, even when
    // limit is zero.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Polls every 50 ms, so a success is seen at most about one interval late.
    std::this_thread::sleep_for(50ms);
  }
}

// The X server must already be running; the home directory gets the Library/Logs and
// Library/Caches folders.
Desktop::Desktop(NotificationBodies bodies, SessionBus bus) : home_(dir_ / "home") {
  if (!xvfb_.running()) throw std::runtime_error("Xvfb did not start");
  fs::create_directories(home_ / "Library/Logs");
  fs::create_directories(home_ / "Library/Caches");
  constexpr std::string_view kReplaced[] = {"HOME=", "DBUS_SESSION_BUS_ADDRESS="};
  // Copies every variable except the two that are replaced below, so a child never sees two HOME
  // entries.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                     [&](std::string_view name) { return entry.starts_with(name); })) {
      env_.emplace_back(entry);
    }
  }
  const std::string address = "unix:path=" + (dir_ / "bus").string();
  env_.push_back("HOME=" + home_.string());
  env_.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
  // Given to every child started later through spawn.
  env_.push_back("NO_AT_BRIDGE=1");

  if (bus == SessionBus::silent) {
    silentBus_.emplace(dir_ / "bus");
    return;
  }
  // A session bus of the test's own with a notification service that
  // records what the program shows.
  std::vector<std::string> service = {NOTIFICATION_SERVICE, (dir_ / "notifications").string()};
  if (bodies == NotificationBodies::markup) service.push_back("body-markup");
  const bool onDemand = bus == SessionBus::slowServiceOnDemand;
  // In on-demand mode the service waits before starting, and the bus launches it from the service
  // file written by busStartingOnDemand.
  if (onDemand) service.insert(service.end(), {"--start-after", "4"});
  const std::string config = onDemand ? "--config-file=" + busStartingOnDemand(address, service).string() : "--session";
  spawn({"dbus-daemon", config, "--nofork", "--nopidfile", "--address=" + address});
  // The daemon creates its socket at dir_/bus; its presence shows the bus is listening.
  if (!eventually([&] { return fs::exists(dir_ / "bus"); })) throw std::runtime_error("no session bus");
  // In on-demand mode the service is not spawned here; the bus starts it on the first message sent
  // to it.
  if (onDemand) return;
  spawn(service);
  // The service creates its record file when it starts, so the file's presence shows it is ready.
  if (!eventually([&] { return fs::exists(dir_ / "notifications"); })) {
    throw std::runtime_error("no notification service");
  }
}

fs::path Desktop::busStartingOnDemand(const std::string& address, const std::vector<std::string>& service) const {
  std::string exec;
  // Each argument is wrapped in single quotes and joined with blanks, producing the Exec line the
  // bus runs to start the service.
  for (const auto& a : service) exec += (exec.empty() ? "'" : " '") + a + "'";
  test::writeFile(dir_ / "services/org.freedesktop.Notifications.service",
                  "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=" + exec + "\n");
  // Like the stock session bus, with this service the only one it starts.
  const fs::path config = dir_ / "session.conf";
  // The servicedir points at dir_/services, so the bus can start only the notification service
  // written above, and the policy lets any client send to and own any name.
  test::writeFile(config, R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>)" + address + R"(</listen>
  <auth>EXTERNAL</auth>
  <servicedir>)" + (dir_ / "services").string() + R"(</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
  return config;
}

Desktop::~Desktop() {
  // Adopted instances are not this process's children, so they are only killed; waitpid would not
  // work on them.
  for (pid_t pid : adopted_) kill(pid, SIGKILL);
  // Children are killed in reverse order of start, so clients go before the bus and server they
  // use, and each is reaped so none is left a zombie.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    kill(*it, SIGKILL);
    waitpid(*it, nullptr, 0);
  }
}

pid_t Desktop::spawn(const std::vector<std::string>& argv, const fs::path& out) {
  std::vector<char*> args;
  // posix_spawnp does not change the strings, and argv and env_ outlive the call, so the pointers
  // stay valid for as long as they are needed.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input reads from /dev/null, so a child never waits on the terminal; standard output
  // is truncated into out, and standard error is inherited.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);
  // Only a started child is recorded; on failure nothing is added, and the error names the
  // program.
  children_.push_back(pid);
  return pid;
}

std::string Desktop::run(const std::vector<std::string>& argv) {
  // The first element is a tool name looked up under /usr/bin; the remaining elements are passed
  // on as its arguments.
  return runForOutput("/usr/bin/" + argv[0], std::vector<std::string>(argv.begin() + 1, argv.end()));
}

std::optional<int> Desktop::waitExit(pid_t pid, std::chrono::milliseconds limit) {
  int status = 0;
  // Polls with WNOHANG, so a child that never exits makes this return nullopt after limit instead
  // of blocking.
  if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return std::nullopt;
  // The reaped pid is removed so the destructor does not kill or wait on a pid that may have been
  // reused.
  std::erase(children_, pid);
  return status;
}

pid_t Desktop::startTolvane(const std::string& program) {
  pid_t pid = spawn({program});
  // A log that never says "running" is attached to the exception to show why the start failed.
  if (!waitForLog("running")) throw std::runtime_error("Tolvane did not start:\n" + log());
  const std::string dialog = test::waitForWindow("Tolvane · Quenmora", kPatience);
  if (dialog.empty()) throw std::runtime_error("no start-up dialog");
  // The texts of every open zenity dialog are recorded before answering, since the dialog closes
  // once Return is pressed.
  for (const auto& text : dialogTexts()) startupDialog_ += text;
  if (!test::answerWindow(dialog, "Tolvane · Quenmora", "Return")) {
    throw std::runtime_error("the start-up dialog did not close");
  }
  // Waits until no dialog of this desktop is left; the result is not checked.
  eventually([&] { return dialogTexts().empty(); });
  return pid;
}

pid_t Desktop::waitForRelaunchedInstance(pid_t previous) {
  std::string pid;
  if (!eventually([&] {
        pid = pidInFile();
        // The pid file must hold a pid other than the previous instance's, so an unchanged file
        // keeps the loop waiting.
        return !pid.empty() && pid != std::to_string(previous);
      })) {
    return -1;
  }
  // Not this test's child: the opener started it in a session of its own.
  adopted_.push_back(std::stoi(pid));
  // Two "running" lines, one from the first instance and one from the relaunched one, show the new
  // instance finished starting.
  if (!eventually([&] { return logCount("running") == 2; })) return -1;
  // The trailing blank after the pid stops pid 12 from matching a line about pid 123.
  return log().find("start pid=" + pid + " ") != std::string::npos ? std::stoi(pid) : -1;
}

std::string Desktop::log() const { return test::readFile(logPath()); }

std::vector<std::string> Desktop::logMessages() const {
  std::vector<std::string> messages;
  // "HH:MM:SS.mmm " is thirteen characters.
  for (const auto& line : lines(log())) messages.push_back(line.size() > 13 ? line.substr(13) : "");
  return messages;
}

std::size_t Desktop::logCount(const std::string& message) const {
  const auto messages = logMessages();
  // Counts whole messages that match exactly, not lines that merely contain the text.
  return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
}

bool Desktop::waitForLog(const std::string& part, std::chrono::milliseconds limit) const {
  return eventually([&] { return log().find(part) != std::string::npos; }, limit);
}

void Desktop::setTrusted(bool trusted) {
  // Writes "1" or "0" into the home under this desktop, so it affects only programs started with
  // this environment.
  test::writeFile(home_ / "Library/Application Support/TolvaneStandin/accessibility", trusted ? "1" : "0");
}

Desktop::geometry Desktop::windowGeometry(const std::string& window) {
  // Zero-initialised, so any key missing from the output stays 0; atoi also gives 0 for a value it
  // cannot parse.
  geometry g{};
  std::istringstream shell(run({"xdotool", "getwindowgeometry", "--shell", window}));
  for (std::string line; std::getline(shell, line);) {
    const auto eq = line.find('=');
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

void Desktop::clickAt(int x, int y) {
  run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  run({"xdotool", "click", "1"});
}

void Desktop::pickMenuRow(int rowTop) {
  const std::string item = test::waitForWindow("Tolvane status item");
  if (item.empty()) throw std::runtime_error("no status item");
  const auto g = windowGeometry(item);
  // The status item is clicked at its centre to open the menu.
  clickAt(g.x + g.width / 2, g.y + g.height / 2);
  const std::string menu = test::waitForWindow("Tolvane menu");
  if (menu.empty()) throw std::runtime_error("no status menu");
  const auto m = windowGeometry(menu);
  // The click lands 12 pixels below rowTop, at the menu's horizontal centre.
  clickAt(m.x + m.width / 2, m.y + rowTop + 12);
}

std::vector<std::vector<std::string>> Desktop::commandLines(const std::string& program) const {
  std::vector<std::vector<std::string>> found;
  const std::string ourHome = "HOME=" + home_.string();
  std::error_code ignored;
  // Errors while listing /proc are ignored; entries that are not processes have no cmdline, give
  // an empty argv and are skipped.
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    const auto argv = splitZeros(readProcFile(entry.path() / "cmdline"));
    if (argv.empty() || fs::path(argv[0]).filename() != program) continue;
    const auto env = splitZeros(readProcFile(entry.path() / "environ"));
    // A process counts only if its environment holds this desktop's HOME, so programs of other
    // desktops or the user's own session are left out.
    if (std::find(env.begin(), env.end(), ourHome) != env.end()) found.push_back(argv);
  }
  return found;
}

std::vector<std::string> Desktop::dialogTexts() const {
  std::vector<std::string> texts;
  for (const auto& argv : commandLines("zenity")) {
    std::string all;
    // Each argument is followed by a newline, so a test can search the text of a dialog without
    // knowing its argument order.
    for (const auto& a : argv) all += a + "\n";
    texts.push_back(all);
  }
  return texts;
}

// One line per notification, in the order the service wrote them.
std::vector<std::string> Desktop::notifications() const { return lines(test::readFile(dir_ / "notifications")); }

Desktop::field Desktop::openField(const std::string& text) {
  field f;
  // fields_ is shared with openByteApp, so every field and byte app gets a unique number for its
  // files and window title.
  f.out = dir_ / ("field-" + std::to_string(++fields_));
  const std::string title = "Field " + std::to_string(fields_);
  f.pid = spawn({"zenity", "--entry", "--title", title, "--text", "t", "--entry-text", text}, f.out);
  f.window = test::waitForWindow(title, kPatience);
  if (f.window.empty()) throw std::runtime_error("no text field window");
  // Selects all of the field's text, so a conversion run next acts on the whole entry.
  test::pressKeys(f.window, "ctrl+a");
  return f;
}

std::string Desktop::fieldText(const field& f) {
  // Return makes zenity print the entry's text and exit; waitExit reaps it before its output file
  // is read.
  test::pressKeys(f.window, "Return");
  waitExit(f.pid);
  std::string text = test::readFile(f.out);
  // Only one final newline is removed, the one zenity writes after the text.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

pid_t Desktop::setClipboard(const std::string& text) {
  const fs::path source = dir_ / "clip-in";
  test::writeFile(source, text);
  // -quiet keeps xclip in the foreground, serving until another client owns
  // the clipboard, so it stays this test's own child.
  const pid_t holder = spawn({"xclip", "-quiet", "-selection", "clipboard", "-i", source.string()});
  // Waits until reading the clipboard gives back the text, so the copy is served before the test
  // goes on; a timeout is not reported.
  eventually([&] { return clipboard() == text; });
  return holder;
}

std::optional<std::string> Desktop::clipboard() {
  const fs::path out = dir_ / "clip-out";
  const auto status = waitExit(spawn({"xclip", "-o", "-selection", "clipboard"}, out));
  // xclip fails when no client owns the clipboard.
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return test::readFile(out);
}

Desktop::byteApp Desktop::openByteApp(const std::string& bytes) {
  byteApp app;
  const std::string title = "Bytes " + std::to_string(++fields_);
  app.selection = dir_ / (title + " selection");
  app.pasted = dir_ / (title + " pasted");
  app.out = dir_ / (title + " out");
  // The client is given the file holding the bytes it offers as its selection and a file for what
  // is pasted into it.
  test::writeFile(app.selection, bytes);
  spawn({SELECTION_CLIENT, title, app.selection.string(), app.pasted.string()}, app.out);
  app.window = test::waitForWindow(title, kPatience);
  if (app.window.empty()) throw std::runtime_error("no byte application window");
  return app;
}

int Desktop::pasteCount(const byteApp& app) const {
  // Counts the lines the client has written to its output.
  return static_cast<int>(lines(test::readFile(app.out)).size());
}

}  // namespace tolvane::e2e
