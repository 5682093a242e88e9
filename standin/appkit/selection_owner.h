// Owns the CLIPBOARD selection and serves its text from a thread with its own
// X connection, so pastes work while the main thread is busy or asleep; the
// same thread counts every change of the clipboard's owner.
#pragma once

#include <X11/Xlib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace tolvane::standin::appkit {

class SelectionOwner {
 public:
  // Null when there is no display or no XFIXES to watch the clipboard with.
  static std::unique_ptr<SelectionOwner> start();
  ~SelectionOwner();

  // Rises with every change of the clipboard's owner or of the text held here.
  long changeCount() const { return changeCount_; }

  // Takes the clipboard with `text` (none: holding no text). False when the
  // server refused.
  bool own(std::optional<std::string> text);

  // Replaces the text held here, taking the clipboard again if another client
  // has taken it since.
  bool setText(std::string text);

 private:
  struct Transfer;  // one INCR transfer to a requestor
  using TransferKey = std::pair<Window, Atom>;

  SelectionOwner(Display* display, int fixesEventBase);
  void serve();
  void runOnThread(const std::function<void()>& task);
  bool ownOnThread(std::optional<std::string> text);
  void handle(XEvent& event);
  void answer(const XSelectionRequestEvent& request);
  void continueTransfer(const XPropertyEvent& event);
  void dropStaleTransfers();

  Display* display_;
  int fixesEventBase_;
  Window window_;
  Atom clipboard_, targets_, timestamp_, utf8_, plainUtf8_, incr_;
  std::size_t chunkSize_;
  int wakeup_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<long> changeCount_{0};

  std::mutex tasksLock_;
  std::condition_variable tasksDone_;
  std::deque<std::function<void()>> tasks_;

  // Touched only on the serving thread.
  bool owner_ = false;
  Time ownedSince_ = CurrentTime;
  std::shared_ptr<const std::string> text_;
  std::map<TransferKey, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace tolvane::standin::appkit
