// NSStatusBar, its status items and their buttons; an item appears on screen
// as a StatusWindow over the shared X connection.
#include <memory>

#include "foundation_values.h"
#include "menu_model.h"
#include "status_window.h"
#include "x11/connection.h"

namespace tolvane::standin::appkit {
namespace {

struct StatusItemObject;

struct StatusButtonObject : objc_object {
  StatusItemObject* item = nullptr;
};

// Owns its button and its menu.
struct StatusItemObject : objc_object {
  StatusButtonObject* button = nullptr;
  id menu = nullptr;
  std::unique_ptr<StatusWindow> window;  // none without a display
  ~StatusItemObject() {
    window.reset();  // off the screen before the menu it shows can go
    send<void>(button, "release");
    send<void>(menu, "release");
  }
};

id systemStatusBar(id cls, SEL) {
  static id bar = foundation::allocAs<objc_object>(cls, nullptr);
  return bar;
}

// The bar keeps no reference to its items: whoever wants one to stay retains it.
id statusItemWithLength(id, SEL, double length) {
  auto* item = foundation::makeAutoreleased<StatusItemObject>("NSStatusItem");
  item->button = static_cast<StatusButtonObject*>(
      foundation::allocAs<StatusButtonObject>(reinterpret_cast<id>(objc_getClass("NSStatusBarButton")), nullptr));
  item->button->item = item;
  if (Display* display = x11::sharedDisplay()) item->window = std::make_unique<StatusWindow>(display, length);
  return item;
}

id button(id self, SEL) { return static_cast<StatusItemObject*>(self)->button; }

void setMenu(id self, SEL, id menu) {
  auto* item = static_cast<StatusItemObject*>(self);
  if (!tolvane_standin_objc_isKindOf(menu, objc_getClass("NSMenu"))) return;
  send<void>(item->menu, "release");
  item->menu = send<id>(menu, "retain");
  if (item->window) item->window->setMenu(static_cast<MenuObject*>(menu));
}

void setTitle(id self, SEL, id title) {
  StatusItemObject* item = static_cast<StatusButtonObject*>(self)->item;
  const std::string* text = foundation::stringValue(title);
  if (item->window) item->window->setTitle(text ? *text : std::string());
}

__attribute__((constructor)) void registerStatusBar() {
  Class root = objc_getClass("NSObject");
  defineClass("NSStatusBar", root, {{"statusItemWithLength:", imp(statusItemWithLength)}},
              {{"systemStatusBar", imp(systemStatusBar)}});
  defineClass("NSStatusItem", root,
              {{"button", imp(button)},
               {"setMenu:", imp(setMenu)},
               {"dealloc", imp(foundation::deallocAs<StatusItemObject>)}},
              {{"alloc", imp(foundation::allocAs<StatusItemObject>)}});
  defineClass("NSStatusBarButton", root,
              {{"setTitle:", imp(setTitle)}, {"dealloc", imp(foundation::deallocAs<StatusButtonObject>)}},
              {{"alloc", imp(foundation::allocAs<StatusButtonObject>)}});
}

}  // namespace
}  // namespace tolvane::standin::appkit
