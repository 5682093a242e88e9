/*
 * Draws the status item and opens its menu: place() sizes the window and puts it at the top-right,
 * draw() paints it, and it is raised whenever something covers it. A left click opens a MenuWindow
 * whose done callback, closeMenu, destroys the menu and then performs the picked item.
 */
#include "status_window.h"

#include <X11/Xutil.h>

#include <algorithm>


namespace tolvane::standin::appkit {
namespace {

constexpr int kStatusHeight = 24;
constexpr int kTitlePadding = 8;

}  // namespace

StatusWindow::StatusWindow(Display* display, double length)
    : display_(display),
      length_(length),
      fonts_(display),
      text_(display, "#ffffff"),
      background_(display, "#2b2b2e"),
      window_(display, {"Tolvane status item", "TolvaneStatus"},
              ExposureMask | ButtonPressMask | VisibilityChangeMask, {0, 0, 1, kStatusHeight},
              [this](XEvent& event) { handle(event); }) {
  // Created 1 px wide at 0,0; place() gives the real size and position before the window is
  // mapped.
  place();
  XMapRaised(display_, window_.id());
  XFlush(display_);
}

void StatusWindow::setTitle(std::string title) {
  title_ = std::move(title);
  place();
  draw();
}

void StatusWindow::place() {
  // Example: a title 40 px wide gives 40 + 16 = 56; an empty title gives 16, raised to 24.
  width_ = length_ > 0 ? static_cast<int>(length_)
                       : std::max(kStatusHeight, fonts_.width(title_) + 2 * kTitlePadding);
  int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
  XMoveResizeWindow(display_, window_.id(), screenWidth - width_, 0, width_, kStatusHeight);
}

void StatusWindow::draw() {
  XftDrawRect(window_.canvas(), &background_.xft(), 0, 0, width_, kStatusHeight);
  int x = (width_ - fonts_.width(title_)) / 2;
  int baseline = (kStatusHeight - fonts_.height()) / 2 + fonts_.ascent();
  fonts_.draw(window_.canvas(), text_.xft(), x, baseline, title_);
  XFlush(display_);
}

void StatusWindow::handle(XEvent& event) {
  // Only the last Expose of a series redraws, since draw() repaints the whole window.
  if (event.type == Expose && event.xexpose.count == 0) {
    draw();
  } else if (event.type == VisibilityNotify && event.xvisibility.state != VisibilityUnobscured) {
    XRaiseWindow(display_, window_.id());  // always on top
  } else if (event.type == ButtonPress && event.xbutton.button == Button1) {
    // A click on the item while its menu is open dismisses the menu, as if nothing were picked.
    if (popup_) {
      closeMenu(nullptr);
    } else if (menu_) {
      int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
      auto done = [this](MenuItemObject* picked) { closeMenu(picked); };
      popup_ = std::make_unique<MenuWindow>(display_, fonts_, *menu_, screenWidth, kStatusHeight,
                                            event.xbutton.time, done);
    }
  }
}

void StatusWindow::closeMenu(MenuItemObject* picked) {
  popup_.reset();
  // The action runs after the menu is gone: it may end the process.
  if (picked) perform(*picked);
}

}  // namespace tolvane::standin::appkit
