// An application whose selection is exact bytes, which GTK cannot hold (a NUL
// ends its text): a window titled by the first argument that answers Control+C
// by taking CLIPBOARD with the bytes of the file named second, and Control+V
// by reading CLIPBOARD and writing the bytes it got to the file named third
// (written whole, then renamed into place). It prints "pasted N" after the Nth
// paste and runs until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

Display* display;
Window window;
Atom clipboard, utf8, targets, incr, received;
std::string served;

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWhole(const std::string& path, const std::string& bytes) {
  const std::string part = path + ".part";
  std::ofstream(part, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::rename(part.c_str(), path.c_str());
}

void answer(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = None;
  if (request.target == targets) {
    Atom offered[] = {targets, utf8};
    XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(offered), 2);
    reply.property = request.property;
  } else if (request.target == utf8) {
    // One property of a megabyte fits one request through BIG-REQUESTS.
    XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(served.data()), static_cast<int>(served.size()));
    reply.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

// Reads and deletes the property; the deletion asks an INCR owner for more.
std::string take(Atom* type) {
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string bytes;
  XGetWindowProperty(display, window, received, 0, 0x1FFFFFFF, True, AnyPropertyType, type, &format, &count,
                     &remaining, &data);
  if (data != nullptr) {
    if (format == 8) bytes.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return bytes;
}

void waitFor(int type, XEvent& event) {
  do XNextEvent(display, &event);
  while (event.type != type || (type == PropertyNotify && (event.xproperty.atom != received ||
                                                           event.xproperty.state != PropertyNewValue)));
}

std::string paste(Time time) {
  XConvertSelection(display, clipboard, utf8, received, window, time);
  XEvent event;
  for (;;) {
    XNextEvent(display, &event);
    if (event.type == SelectionNotify) break;
    if (event.type == SelectionRequest) answer(event.xselectionrequest);
  }
  if (event.xselection.property == None) return {};
  Atom type = None;
  std::string bytes = take(&type);
  if (type != incr) return bytes;
  bytes.clear();
  for (;;) {
    waitFor(PropertyNotify, event);
    std::string chunk = take(&type);
    if (chunk.empty()) return bytes;
    bytes += chunk;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  clipboard = XInternAtom(display, "CLIPBOARD", False);
  utf8 = XInternAtom(display, "UTF8_STRING", False);
  targets = XInternAtom(display, "TARGETS", False);
  incr = XInternAtom(display, "INCR", False);
  received = XInternAtom(display, "PASTED", False);
  window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0xFFFFFF);
  XStoreName(display, window, argv[1]);
  XSelectInput(display, window, KeyPressMask | PropertyChangeMask);
  XMapWindow(display, window);
  XFlush(display);

  int pastes = 0;
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      answer(event.xselectionrequest);
    } else if (event.type == KeyPress && (event.xkey.state & ControlMask) != 0) {
      const KeySym key = XLookupKeysym(&event.xkey, 0);
      if (key == XK_c) {
        served = readFile(argv[2]);
        XSetSelectionOwner(display, clipboard, window, event.xkey.time);
      } else if (key == XK_v) {
        writeWhole(argv[3], paste(event.xkey.time));
        std::printf("pasted %d\n", ++pastes);
        std::fflush(stdout);
      }
    }
  }
}
