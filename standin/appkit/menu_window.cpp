/*
 * A popup that shows a MenuObject with its top at `top` and its right edge at `right` (held at x 0
 * or more), and reports the user's choice through done. measure fixes the size from the items. The
 * constructor maps the window and grabs pointer and keyboard. handle turns X events into highlight
 * changes or a pick, and draw repaints every row. done gets the picked item, or null on an outside
 * click or Escape; the grabs end when the object is destroyed.
 */
#include "menu_window.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>


namespace tolvane::standin::appkit {
namespace {

constexpr int kPadding = 14;

int rowHeight(const MenuItemObject& item) { return item.separator ? kSeparatorHeight : kItemHeight; }

// Command is Control here (as for copy and paste), so a key equivalent shows
// and works as Control and the key, while the menu is open.
std::string shortcutLabel(const MenuItemObject& item) {
  // An empty key equivalent shows no label; a single character is upper-cased, so "t" shows as ⌃T,
  // and longer ones are kept as given.
  if (item.keyEquivalent.empty()) return {};
  std::string key = item.keyEquivalent;
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return "⌃" + key;
}

bool isKeyEquivalent(const MenuItemObject& item, KeySym pressed) {
  // Keysym index 0 is the unshifted one; for a lowercase ASCII letter its value equals the
  // character code, so "t" matches XK_t.
  return item.keyEquivalent.size() == 1 &&
         static_cast<KeySym>(static_cast<unsigned char>(item.keyEquivalent[0])) == pressed;
}

}  // namespace

MenuWindow::Size MenuWindow::measure(const FontSet& fonts, const MenuObject& menu) {
  Size size{kMinimumMenuWidth, 0};
  for (const MenuItemObject* item : menu.items) {
    size.height += rowHeight(*item);
    // Each row needs room for its title, its shortcut and four paddings: a 100-pixel title with a
    // 20-pixel label needs 176, and the menu never goes below kMinimumMenuWidth.
    size.width = std::max(size.width, fonts.width(item->title) + fonts.width(shortcutLabel(*item)) + 4 * kPadding);
  }
  // An empty menu still gets a height of 1, since X makes no window of zero height.
  size.height = std::max(size.height, 1);
  return size;
}

MenuWindow::MenuWindow(Display* display, const FontSet& fonts, MenuObject& menu, int right, int top,
                       Time openedAt, Done done)
    : display_(display),
      fonts_(fonts),
      menu_(menu),
      done_(std::move(done)),
      size_(measure(fonts, menu)),
      window_(display, {"Tolvane menu", "TolvaneMenu"},
              ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask | KeyPressMask,
              {static_cast<short>(std::max(0, right - size_.width)), static_cast<short>(top),
               static_cast<unsigned short>(size_.width), static_cast<unsigned short>(size_.height)},
              [this](XEvent& event) { handle(event); }),
      text_(display, "#1d1d1f"),
      greyed_(display, "#a0a0a5"),
      background_(display, "#f4f4f6"),
      highlight_(display, "#2f6fdb"),
      highlightedText_(display, "#ffffff") {
  // The window is mapped before grabbing, as X refuses a grab on a window that is not viewable.
  XMapRaised(display_, window_.id());
  // Clicks anywhere and Escape come here while the menu is open; clicks on
  // our own windows (the status item) still go to them.
  XGrabPointer(display_, window_.id(), True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
               GrabModeAsync, GrabModeAsync, None, None, openedAt);
  XGrabKeyboard(display_, window_.id(), True, GrabModeAsync, GrabModeAsync, openedAt);
  XFlush(display_);
}

// The grabs are released whatever ended the menu, including destruction without a pick.
MenuWindow::~MenuWindow() {
  XUngrabPointer(display_, CurrentTime);
  XUngrabKeyboard(display_, CurrentTime);
}

int MenuWindow::itemAt(int x, int y) const {
  // Rows stack from y 0 in item order: with item heights h1 and h2, a y in [h1, h1+h2) gives 1; a
  // point outside the width, above the menu or below the last row gives -1.
  if (x < 0 || x >= size_.width || y < 0) return -1;
  int top = 0;
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    top += rowHeight(*menu_.items[i]);
    if (y < top) return static_cast<int>(i);
  }
  return -1;
}

void MenuWindow::handle(XEvent& event) {
  switch (event.type) {
    case Expose:
      // Only the last Expose of a series repaints, and it repaints the whole window.
      if (event.xexpose.count == 0) draw();
      return;
    case MotionNotify:
    case LeaveNotify: {
      int over = event.type == LeaveNotify ? -1 : itemAt(event.xmotion.x, event.xmotion.y);
      // Separators and disabled items never light up, and a redraw happens only when the lit row
      // changes.
      if (over >= 0 && !isEnabled(menu_, *menu_.items[over])) over = -1;
      if (over != highlighted_) {
        highlighted_ = over;
        draw();
      }
      return;
    }
    case ButtonPress:
      // Reported here through the grab: a press outside dismisses.
      if (itemAt(event.xbutton.x, event.xbutton.y) < 0) {
        // done_ is copied first, so the call stays valid even if the callback destroys this
        // window.
        Done done = done_;
        done(nullptr);
      }
      return;
    case ButtonRelease: {
      // A release outside the rows, over a separator or over a disabled row leaves the menu open.
      int picked = itemAt(event.xbutton.x, event.xbutton.y);
      if (picked >= 0 && isEnabled(menu_, *menu_.items[picked])) {
        Done done = done_;
        done(menu_.items[picked]);
      }
      return;
    }
    case KeyPress: {
      KeySym pressed = XLookupKeysym(&event.xkey, 0);
      MenuItemObject* picked = nullptr;
      // Without Control no key picks an item; with it, the first enabled item in menu order whose
      // key matches wins.
      if (event.xkey.state & ControlMask) {
        auto match = std::find_if(menu_.items.begin(), menu_.items.end(), [&](MenuItemObject* item) {
          return isKeyEquivalent(*item, pressed) && isEnabled(menu_, *item);
        });
        if (match != menu_.items.end()) picked = *match;
      }
      // Escape dismisses with null; any other key that matches nothing is ignored.
      if (picked || pressed == XK_Escape) {
        Done done = done_;
        done(picked);
      }
      return;
    }
    default:
      return;
  }
}

void MenuWindow::draw() {
  XftDrawRect(window_.canvas(), &background_.xft(), 0, 0, size_.width, size_.height);
  int top = 0;
  for (std::size_t i = 0; i < menu_.items.size(); ++i) {
    const MenuItemObject& item = *menu_.items[i];
    if (item.separator) {
      // A separator is a 1-pixel line across the middle of its row, inset by half the padding at
      // each side.
      XftDrawRect(window_.canvas(), &greyed_.xft(), kPadding / 2, top + kSeparatorHeight / 2,
                  size_.width - kPadding, 1);
    } else {
      bool lit = static_cast<int>(i) == highlighted_;
      if (lit) XftDrawRect(window_.canvas(), &highlight_.xft(), 0, top, size_.width, kItemHeight);
      const Colour& colour = lit ? highlightedText_ : isEnabled(menu_, item) ? text_ : greyed_;
      // Centres the text in its row: with a 24-pixel row, font height 17 and ascent 13, the
      // baseline sits at top + 3 + 13.
      int baseline = top + (kItemHeight - fonts_.height()) / 2 + fonts_.ascent();
      fonts_.draw(window_.canvas(), colour.xft(), kPadding, baseline, item.title);
      std::string shortcut = shortcutLabel(item);
      // The shortcut is right-aligned one padding in from the right edge.
      int shortcutX = size_.width - kPadding - fonts_.width(shortcut);
      fonts_.draw(window_.canvas(), colour.xft(), shortcutX, baseline, shortcut);
    }
    top += rowHeight(item);
  }
  XFlush(display_);
}

}  // namespace tolvane::standin::appkit
