/*
 * Reads the clipboard synchronously on a private connection and hidden window: clipboardText asks
 * the owner to convert CLIPBOARD to UTF8_STRING into the TOLVANE_CLIPBOARD property, waits for
 * SelectionNotify, then reads the property, following INCR chunk by chunk. nextEvent bounds every
 * wait by a deadline, and the mutex keeps concurrent callers from sharing one conversion.
 */
#include "selection_reader.h"

#include <X11/Xatom.h>
#include <poll.h>

namespace tolvane::standin::appkit {
namespace {

// How long an owner may take to answer, and then to send each chunk.
constexpr auto kPatience = std::chrono::seconds(2);

struct Property {
  Atom type = None;
  int format = 0;
  std::string bytes;
};

// Reads and deletes the property; deleting it asks an INCR owner for more.
Property take(Display* display, Window window, Atom property) {
  Property read;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The length, in 32-bit units, is large enough that any property is read whole; a property that
  // is not 8-bit leaves bytes empty.
  if (XGetWindowProperty(display, window, property, 0, 0x1FFFFFFF, True, AnyPropertyType, &read.type,
                         &read.format, &count, &remaining, &data) == Success &&
      data) {
    if (read.format == 8) read.bytes.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return read;
}

}  // namespace

std::unique_ptr<SelectionReader> SelectionReader::open() {
  Display* display = XOpenDisplay(nullptr);
  return display ? std::unique_ptr<SelectionReader>(new SelectionReader(display)) : nullptr;
}

SelectionReader::SelectionReader(Display* display) : display_(display) {
  window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display_, window_, PropertyChangeMask);
  clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
  utf8_ = XInternAtom(display_, "UTF8_STRING", False);
  incr_ = XInternAtom(display_, "INCR", False);
  property_ = XInternAtom(display_, "TOLVANE_CLIPBOARD", False);
}

SelectionReader::~SelectionReader() { XCloseDisplay(display_); }

bool SelectionReader::nextEvent(XEvent& event, Clock::time_point deadline) {
  while (XPending(display_) == 0) {
    // Less than a millisecond left counts as none, since the cast truncates.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
  XNextEvent(display_, &event);
  return true;
}

bool SelectionReader::waitForChunk(Clock::time_point deadline) {
  XEvent event;
  while (nextEvent(event, deadline)) {
    if (event.type == PropertyNotify && event.xproperty.atom == property_ &&
        event.xproperty.state == PropertyNewValue)
      return true;
  }
  return false;
}

std::optional<std::string> SelectionReader::clipboardText() {
  std::lock_guard guard(lock_);
  XEvent event;
  while (XPending(display_) > 0) XNextEvent(display_, &event);  // left over from an earlier read
  if (XGetSelectionOwner(display_, clipboard_) == None) return std::nullopt;

  // Deleted first so a value left from an earlier read cannot be taken as this answer.
  XDeleteProperty(display_, window_, property_);
  XConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
  for (auto deadline = Clock::now() + kPatience;;) {
    if (!nextEvent(event, deadline)) return std::nullopt;
    // Other events are skipped until the notice arrives or 2 s pass.
    if (event.type == SelectionNotify && event.xselection.selection == clipboard_) break;
  }
  // None means the owner refused UTF8_STRING.
  if (event.xselection.property == None) return std::nullopt;

  Property first = take(display_, window_, property_);
  if (first.type != incr_) {
    if (first.format != 8) return std::nullopt;
    return std::move(first.bytes);
  }
  std::string text;
  for (;;) {
    // take() above deleted the INCR property, which tells the owner to send the first chunk; each
    // further take asks for the next, and each wait gets a fresh 2 s.
    if (!waitForChunk(Clock::now() + kPatience)) return std::nullopt;
    Property chunk = take(display_, window_, property_);
    if (chunk.bytes.empty()) return text;
    text += chunk.bytes;
  }
}

}  // namespace tolvane::standin::appkit
