// NSMenu and NSMenuItem as the status item's popup reads them.
#pragma once

#include <string>
#include <vector>

#include "objc/objc_internal.h"

namespace tolvane::standin::appkit {

struct MenuItemObject : objc_object {
  std::string title;
  SEL action = nullptr;
  std::string keyEquivalent;
  id target = nullptr;  // not owned, as an item's target never is
  bool enabled = true;
  bool separator = false;
};

// Owns its items.
struct MenuObject : objc_object {
  bool autoenablesItems = true;
  std::vector<MenuItemObject*> items;
  ~MenuObject();
};

// Whether picking `item` of `menu` does anything: with automatic enabling an
// item is live when its target answers its action; without, as it was set.
bool isEnabled(const MenuObject& menu, const MenuItemObject& item);

// Sends the item's action to its target, with the item as the sender.
void perform(MenuItemObject& item);

}  // namespace tolvane::standin::appkit
