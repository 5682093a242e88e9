// One private X desktop for one test: its own Xvfb display, its own HOME
// (Library/Logs and Library/Caches present), and every process the test
// starts, all ended by process id when the test is over.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "silent_socket.h"
#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace tolvane::e2e {

using namespace std::chrono_literals;

// Generous: a loaded two-core machine runs many of these at once.
inline constexpr std::chrono::seconds kPatience{40};

// Top edges of status-menu rows, from the menu's top: rows are 24 px high,
// separators 8 px.
inline constexpr int kRestartRow = 24 + 8 + 5 * 24 + 8 + 24;
inline constexpr int kQuitRow = kRestartRow + 24 + 24 + 8;

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

// What the desktop's notification service says it can show in a body: plain
// text only, or markup that it reads (and then shows tags and entities read).
enum class NotificationBodies { plain, markup };

// The desktop's session bus: one with the notification service running from
// the start; one that starts the service only when a call comes for it, and
// the service then takes 4 s to answer; or, in its place, a socket that
// accepts connections and never answers.
enum class SessionBus { serviceRunning, slowServiceOnDemand, silent };

class Desktop {
 public:
  explicit Desktop(NotificationBodies bodies = NotificationBodies::plain,
                   SessionBus bus = SessionBus::serviceRunning);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const std::filesystem::path& home() const { return home_; }

  // Starts a program with the desktop's environment; its standard output
  // goes to `out` (or nowhere).
  pid_t spawn(const std::vector<std::string>& argv, const std::filesystem::path& out = "/dev/null");

  // Runs a program to its end and returns its standard output, trimmed.
  std::string run(const std::vector<std::string>& argv);

  // The wait status of a started program once it has ended, or nullopt when
  // it is still running at the deadline.
  std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds limit = kPatience);

  // The instance that replaced `previous` by a restart, once it has written
  // its pid and reached the run loop; ended with the test. -1 when none did.
  pid_t waitForRelaunchedInstance(pid_t previous);

  // Tolvane, started from `program` and past its start-up: "running" logged
  // and the start-up dialog dismissed, so it cannot take the keyboard focus
  // later.
  pid_t startTolvane(const std::string& program = TOLVANE_EXE);
  // The message of the start-up dialog startTolvane dismissed.
  const std::string& startupDialog() const { return startupDialog_; }
  std::filesystem::path logPath() const { return home_ / "Library/Logs/Tolvane.log"; }
  std::filesystem::path pidPath() const { return home_ / "Library/Caches/Tolvane.pid"; }
  std::string pidInFile() const { return test::readFile(pidPath()); }
  std::string log() const;
  std::vector<std::string> logMessages() const;  // time prefixes removed
  // How many lines hold exactly `message`.
  std::size_t logCount(const std::string& message) const;
  bool waitForLog(const std::string& part, std::chrono::milliseconds limit = kPatience) const;

  // "0" makes the stand-in platform treat the process as untrusted.
  void setTrusted(bool trusted);

  struct geometry {
    int x, y, width, height;
  };
  geometry windowGeometry(const std::string& window);
  void clickAt(int x, int y);
  // Opens the status item's menu and clicks the row whose top edge is `rowTop`.
  void pickMenuRow(int rowTop);


  // The command lines of the running processes named `program` that have
  // this desktop's HOME.
  std::vector<std::vector<std::string>> commandLines(const std::string& program) const;

  // The message texts of the dialogs the program's script runner is showing.
  std::vector<std::string> dialogTexts() const;

  // Notifications the program showed, in order: "title: message".
  std::vector<std::string> notifications() const;

  // A real GTK text field holding `text`, all of it selected.
  struct field {
    pid_t pid;
    std::string window;
    std::filesystem::path out;
  };
  field openField(const std::string& text);
  // Confirms the field and returns the text it held.
  std::string fieldText(const field& f);

  // The CLIPBOARD owned by a real client holding `text`; that client ends
  // when another one takes the clipboard. Its pid.
  pid_t setClipboard(const std::string& text);
  std::optional<std::string> clipboard();

  // An application whose selection is exactly `bytes`, NULs included, and
  // which records the bytes of each paste into it.
  struct byteApp {
    std::string window;
    std::filesystem::path selection;  // what Control+C copies; may be rewritten
    std::filesystem::path pasted;     // the bytes of the latest paste
    std::filesystem::path out;        // "pasted N" after the Nth paste
  };
  byteApp openByteApp(const std::string& bytes);
  // How many pastes the application has received.
  int pasteCount(const byteApp& app) const;

 private:
  test::Xvfb xvfb_;
  test::TempDir dir_;
  std::filesystem::path home_;
  std::optional<SilentSocket> silentBus_;
  std::vector<std::string> env_;
  std::vector<pid_t> children_;
  std::vector<pid_t> adopted_;
  int fields_ = 0;
  std::string startupDialog_;

  // The configuration of a session bus at `address` whose one service, the
  // notification service run as `service`, is started on demand.
  std::filesystem::path busStartingOnDemand(const std::string& address, const std::vector<std::string>& service) const;
};

}  // namespace tolvane::e2e
