// The popup menu of the status item: an override-redirect window named
// "Tolvane menu", one row per item from y = 0 (items 24 px high, separators
// 8 px), at least 260 px wide, right-aligned under the status window.
// Escape dismisses it; Control and an item's key equivalent picks the item.
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "font_set.h"
#include "menu_model.h"
#include "overlay_window.h"

namespace tolvane::standin::appkit {

constexpr int kItemHeight = 24;
constexpr int kSeparatorHeight = 8;
constexpr int kMinimumMenuWidth = 260;

class MenuWindow {
 public:
  // Called once when the menu is done: with the picked item, or with null
  // when it was dismissed (a click outside, Escape). The menu may be
  // destroyed from inside the call.
  using Done = std::function<void(MenuItemObject*)>;

  MenuWindow(Display* display, const FontSet& fonts, MenuObject& menu, int right, int top, Time openedAt,
             Done done);
  ~MenuWindow();
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

 private:
  struct Size {
    int width, height;
  };
  static Size measure(const FontSet& fonts, const MenuObject& menu);

  void handle(XEvent& event);
  void draw();
  // The index of the item at y, or -1.
  int itemAt(int x, int y) const;

  Display* display_;
  const FontSet& fonts_;
  MenuObject& menu_;
  Done done_;
  Size size_;
  OverlayWindow window_;
  int highlighted_ = -1;
  Colour text_, greyed_, background_, highlight_, highlightedText_;
};

}  // namespace tolvane::standin::appkit
