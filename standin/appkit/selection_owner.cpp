/*
 * Serves the CLIPBOARD selection from a private X connection on a thread of its own. Public calls
 * hand their work to that thread through runOnThread, which queues a task, writes a byte to the
 * wakeup pipe to break the thread's poll, and waits until the task has run. serve() runs queued
 * tasks, then X events: answer() replies to SelectionRequest, continueTransfer() sends INCR chunks
 * as the requestor deletes each one, and XFIXES notices of other owners raise the change count.
 */
#include "selection_owner.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "x11/connection.h"

namespace tolvane::standin::appkit {

using Clock = std::chrono::steady_clock;

// A requestor that stops taking chunks is given up after this long.
constexpr auto kTransferPatience = std::chrono::seconds(10);

// The text is shared, so a transfer goes on with the text it started with even after text_ is
// replaced or cleared; deadline moves on with each chunk.
struct SelectionOwner::Transfer {
  std::shared_ptr<const std::string> text;
  Atom target;
  std::size_t offset = 0;
  Clock::time_point deadline;
};

// Without XFIXES no owner is made, since the change count depends on its selection notices.
std::unique_ptr<SelectionOwner> SelectionOwner::start() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  int eventBase, errorBase;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
    XCloseDisplay(display);
    return nullptr;
  }
  return std::unique_ptr<SelectionOwner>(new SelectionOwner(display, eventBase));
}

SelectionOwner::SelectionOwner(Display* display, int fixesEventBase)
    : display_(display), fixesEventBase_(fixesEventBase) {
  // A 1×1 window that is never mapped; it owns the selection, receives requests and yields the
  // server times ownOnThread needs.
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, window_, PropertyChangeMask);
  clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
  targets_ = XInternAtom(display_, "TARGETS", False);
  timestamp_ = XInternAtom(display_, "TIMESTAMP", False);
  utf8_ = XInternAtom(display_, "UTF8_STRING", False);
  plainUtf8_ = XInternAtom(display_, "text/plain;charset=utf-8", False);
  incr_ = XInternAtom(display_, "INCR", False);
  // Well inside one request, whatever the server's limit.
  chunkSize_ = std::min<std::size_t>(256 * 1024, XMaxRequestSize(display_) * 4 - 1024);
  XFixesSelectSelectionInput(display_, window_, clipboard_,
                             XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                 XFixesSelectionClientCloseNotifyMask);
  XSync(display_, False);
  if (pipe2(wakeup_, O_CLOEXEC | O_NONBLOCK) != 0) wakeup_[0] = wakeup_[1] = -1;
  thread_ = std::thread([this] { serve(); });
}

SelectionOwner::~SelectionOwner() {
  // Set before the wakeup byte so the woken thread sees it at its loop check; the thread is joined
  // before the display closes because it uses that display.
  stopping_ = true;
  [[maybe_unused]] ssize_t woken = write(wakeup_[1], "x", 1);
  thread_.join();
  close(wakeup_[0]);
  close(wakeup_[1]);
  XCloseDisplay(display_);
}

bool SelectionOwner::own(std::optional<std::string> text) {
  bool owned = false;
  runOnThread([&] { owned = ownOnThread(std::move(text)); });
  if (owned) ++changeCount_;
  return owned;
}

bool SelectionOwner::setText(std::string text) {
  bool owned = false, changed = false;
  runOnThread([&] {
    // owner_ here means the clipboard is still held, so only the text changes; otherwise the
    // clipboard is taken anew.
    if (owner_) {
      // Filling a clipboard just cleared is part of the same change.
      changed = text_ != nullptr;
      text_ = std::make_shared<const std::string>(std::move(text));
      owned = true;
    } else {
      owned = changed = ownOnThread(std::move(text));
    }
  });
  if (changed) ++changeCount_;
  return owned;
}

// task and done live on the caller's stack; capturing them by reference works because the caller
// waits for the task, so this must not be called from the serving thread.
void SelectionOwner::runOnThread(const std::function<void()>& task) {
  bool done = false;
  {
    std::lock_guard guard(tasksLock_);
    tasks_.push_back([&] {
      task();
      std::lock_guard doneGuard(tasksLock_);
      done = true;
      tasksDone_.notify_all();
    });
  }
  [[maybe_unused]] ssize_t woken = write(wakeup_[1], "t", 1);
  std::unique_lock lock(tasksLock_);
  tasksDone_.wait(lock, [&] { return done; });
}

bool SelectionOwner::ownOnThread(std::optional<std::string> text) {
  // The selection is taken at a real server time, learnt from the
  // PropertyNotify of an empty append to our own window.
  XChangeProperty(display_, window_, timestamp_, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
  XEvent event;
  XWindowEvent(display_, window_, PropertyChangeMask, &event);
  XSetSelectionOwner(display_, clipboard_, window_, event.xproperty.time);
  // Another client may have taken the selection at a later time, so ownership is checked rather
  // than assumed.
  if (XGetSelectionOwner(display_, clipboard_) != window_) return false;
  owner_ = true;
  ownedSince_ = event.xproperty.time;
  text_ = text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
  return true;
}

void SelectionOwner::serve() {
  while (!stopping_) {
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard guard(tasksLock_);
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    // XPending also flushes the tasks' requests; one event is handled per pass.
    if (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      handle(event);
      continue;
    }
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeup_[0], POLLIN, 0}};
    // With transfers open the poll wakes every second so stale ones are dropped; otherwise it
    // sleeps until X or the pipe has input.
    poll(fds, 2, transfers_.empty() ? -1 : 1000);
    char bytes[64];
    while (read(wakeup_[0], bytes, sizeof bytes) > 0) {
    }
    dropStaleTransfers();
  }
}

void SelectionOwner::handle(XEvent& event) {
  if (event.type == fixesEventBase_ + XFixesSelectionNotify) {
    // Our own takeovers were counted when made.
    const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    if (notify.selection == clipboard_ && notify.owner != window_) ++changeCount_;
  } else if (event.type == SelectionClear && event.xselectionclear.selection == clipboard_) {
    // Another client took the clipboard; the text is dropped, and setText must take the clipboard
    // back.
    owner_ = false;
    text_.reset();
  } else if (event.type == SelectionRequest) {
    answer(event.xselectionrequest);
  } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
    continueTransfer(event.xproperty);
  }
}

void SelectionOwner::answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = display_;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  // Clients older than ICCCM name no property: the target serves as one.
  Atom property = request.property == None ? request.target : request.property;
  bool isText = request.target == utf8_ || request.target == plainUtf8_;

  x11::ErrorTrap trap(display_);
  if (owner_ && request.selection == clipboard_) {
    if (request.target == targets_) {
      Atom offered[] = {targets_, timestamp_, utf8_, plainUtf8_};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(offered), text_ ? 4 : 2);
      reply.property = property;
    } else if (request.target == timestamp_) {
      long since = static_cast<long>(ownedSince_);
      XChangeProperty(display_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&since), 1);
      reply.property = property;
    } else if (isText && text_) {
      // A text larger than one chunk goes by INCR, each chunk sent when the
      // requestor deletes the previous one.
      if (text_->size() <= chunkSize_) {
        XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_->data()), static_cast<int>(text_->size()));
      } else {
        // Selecting PropertyChangeMask on the requestor's window makes its PropertyDelete events,
        // which drive continueTransfer, arrive on this connection.
        XSelectInput(display_, request.requestor, PropertyChangeMask);
        long size = static_cast<long>(text_->size());
        XChangeProperty(display_, request.requestor, property, incr_, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&size), 1);
        transfers_[{request.requestor, property}] = std::make_unique<Transfer>(
            Transfer{text_, request.target, 0, Clock::now() + kTransferPatience});
      }
      reply.property = property;
    }
  }
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XSync(display_, False);
  if (trap.errorCode() != Success) transfers_.erase({request.requestor, property});
}

void SelectionOwner::continueTransfer(const XPropertyEvent& event) {
  auto found = transfers_.find({event.window, event.atom});
  if (found == transfers_.end()) return;
  Transfer& transfer = *found->second;
  // Example: 600 KiB with a 256 KiB chunk sends 256, 256 and 88 KiB, then 0 on the fourth
  // deletion, which ends the transfer.
  std::size_t size = std::min(chunkSize_, transfer.text->size() - transfer.offset);
  x11::ErrorTrap trap(display_);
  // The last chunk is empty: it tells the requestor the text is whole.
  XChangeProperty(display_, event.window, event.atom, transfer.target, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(transfer.text->data() + transfer.offset),
                  static_cast<int>(size));
  XSync(display_, False);
  transfer.offset += size;
  transfer.deadline = Clock::now() + kTransferPatience;
  if (size == 0 || trap.errorCode() != Success) transfers_.erase(found);
}

void SelectionOwner::dropStaleTransfers() {
  auto now = Clock::now();
  // Only requestors that took no chunk for kTransferPatience are dropped, since each chunk
  // restarts their clock.
  std::erase_if(transfers_, [now](const auto& entry) { return entry.second->deadline < now; });
}

}  // namespace tolvane::standin::appkit
