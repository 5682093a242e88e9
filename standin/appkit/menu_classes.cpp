// NSMenu and NSMenuItem: building a menu; the popup reads the model.
#include "foundation_values.h"
#include "menu_model.h"

namespace tolvane::standin::appkit {
namespace {

// Nil or a non-string gives the empty string, so a missing title or key equivalent reads as empty.
std::string text(id string) {
  const std::string* value = foundation::stringValue(string);
  return value ? *value : std::string();
}

// A status item's menu shows no title.
id initMenu(id self, SEL, id) { return self; }

// Read by isEnabled: while set, an item's own enabled flag is ignored.
void setAutoenablesItems(id self, SEL, BOOL flag) { static_cast<MenuObject*>(self)->autoenablesItems = flag; }

// Anything but an NSMenuItem is dropped; an added item is retained here and released by
// ~MenuObject.
void addItem(id self, SEL, id item) {
  if (tolvane_standin_objc_isKindOf(item, objc_getClass("NSMenuItem")))
    static_cast<MenuObject*>(self)->items.push_back(static_cast<MenuItemObject*>(send<id>(item, "retain")));
}

// Separators are disabled twice over: here, and by isEnabled, which refuses any separator whatever
// its flags.
id separatorItem(id, SEL) {
  auto* item = foundation::makeAutoreleased<MenuItemObject>("NSMenuItem");
  item->separator = true;
  item->enabled = false;
  return item;
}

// Copies the title and key equivalent as text, so the item keeps no reference to the NSString
// objects.
id initItem(id self, SEL, id title, SEL action, id keyEquivalent) {
  auto* item = static_cast<MenuItemObject*>(self);
  item->title = text(title);
  item->action = action;
  item->keyEquivalent = text(keyEquivalent);
  return self;
}

void setTarget(id self, SEL, id target) { static_cast<MenuItemObject*>(self)->target = target; }

void setEnabled(id self, SEL, BOOL flag) { static_cast<MenuItemObject*>(self)->enabled = flag; }

__attribute__((constructor)) void registerMenuClasses() {
  Class root = objc_getClass("NSObject");
  defineClass("NSMenu", root,
              {{"initWithTitle:", imp(initMenu)},
               {"setAutoenablesItems:", imp(setAutoenablesItems)},
               {"addItem:", imp(addItem)},
               {"dealloc", imp(foundation::deallocAs<MenuObject>)}},
              {{"alloc", imp(foundation::allocAs<MenuObject>)}});
  defineClass("NSMenuItem", root,
              {{"initWithTitle:action:keyEquivalent:", imp(initItem)},
               {"setTarget:", imp(setTarget)},
               {"setEnabled:", imp(setEnabled)},
               {"dealloc", imp(foundation::deallocAs<MenuItemObject>)}},
              {{"alloc", imp(foundation::allocAs<MenuItemObject>)}, {"separatorItem", imp(separatorItem)}});
}

}  // namespace

MenuObject::~MenuObject() {
  for (MenuItemObject* item : items) send<void>(item, "release");
}

bool isEnabled(const MenuObject& menu, const MenuItemObject& item) {
  if (item.separator) return false;
  if (!menu.autoenablesItems) return item.enabled;
  // With automatic enabling, an item is live only when it has an action and the runtime lookup
  // finds that action for its target.
  return item.action && tolvane_standin_objc_lookup(item.target, item.action);
}

void perform(MenuItemObject& item) {
  // Nothing is sent when the action or the target is missing.
  if (item.action && item.target) send<void, id>(item.target, item.action, &item);
}

}  // namespace tolvane::standin::appkit
