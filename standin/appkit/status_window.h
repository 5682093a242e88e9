// The status item on screen: a small always-on-top override-redirect window
// at the top-right of the screen (WM_NAME "Tolvane status item", WM_CLASS
// "Tolvane" / "TolvaneStatus") showing the button's title; a left click
// opens the item's menu below it.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "font_set.h"
#include "menu_model.h"
#include "menu_window.h"
#include "overlay_window.h"

namespace tolvane::standin::appkit {

class StatusWindow {
 public:
  // `length` is the item's fixed width; negative: as wide as the title.
  StatusWindow(Display* display, double length);
  StatusWindow(const StatusWindow&) = delete;
  StatusWindow& operator=(const StatusWindow&) = delete;

  void setTitle(std::string title);
  void setMenu(MenuObject* menu) { menu_ = menu; }

 private:
  void handle(XEvent& event);
  void place();
  void draw();
  void closeMenu(MenuItemObject* picked);

  Display* display_;
  double length_;
  FontSet fonts_;
  Colour text_, background_;
  int width_ = 0;
  OverlayWindow window_;
  std::string title_;
  MenuObject* menu_ = nullptr;
  std::unique_ptr<MenuWindow> popup_;
};

}  // namespace tolvane::standin::appkit
