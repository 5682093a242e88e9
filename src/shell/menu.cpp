/*
 * Builds the menu-bar status item and its menu through the Objective-C runtime. A runtime class,
 * TVMenuTarget, carries four action methods. One instance of it is the target of every enabled
 * menu line. Shortcut rows come from the hotKeys table as disabled lines, and each action runs
 * inside guarded.
 */
#include "shell/menu.h"

#include <stdexcept>
#include <string>

#include "common/site.h"
#include "i18n/catalogue.h"
#include "shell/failure.h"
#include "shell/hotkeys.h"
#include "shell/instance.h"
#include "shell/log.h"
#include "shell/objc.h"
#include "shell/permission.h"
#include "shell/platform_path.h"
#include "shell/process.h"

namespace tolvane {

namespace {

// Passed to statusItemWithLength:, so the item's width follows its title.
constexpr double kVariableLength = -1.0;
// No result, one object argument after the receiver and the selector.
constexpr const char* kActionTypes = "v@:@";

// Starts open detached, so the menu action returns without waiting for it.
void openURL(const std::string& url) { startDetached(platformPath("/usr/bin/open"), {url}); }

// Action methods: called from the platform's run loop, so a failure stops the
// program here instead of unwinding through the platform's frames.
void quitAction(id, SEL, id) {
  guarded([] {
    logf_("quit from menu");
    // Removes the pid file before exiting, so a later start does not find this process's pid.
    removePidFile();
    exitProcess(0);
  });
}

void restartAction(id, SEL, id) { guarded([] { relaunch(); }); }

void permissionAction(id, SEL, id) { guarded([] { openURL(kAccessibilitySettings); }); }

void websiteAction(id, SEL, id) { guarded([] { openURL(std::string(kSiteBase) + "/keyboard"); }); }

// The runtime returns null for a class name that already exists, so a second call throws rather
// than registering twice.
Class registerMenuTarget() {
  Class cls = allocateClassPair(objcClass("NSObject"), "TVMenuTarget");
  if (cls == nullptr) throw std::runtime_error("class TVMenuTarget could not be allocated (already registered?)");
  const std::pair<const char*, void (*)(id, SEL, id)> methods[] = {
      {"quit:", quitAction}, {"restart:", restartAction}, {"permission:", permissionAction}, {"website:", websiteAction}};
  for (const auto& [name, entry] : methods) {
    // Each entry is stored as a plain IMP. kActionTypes must describe the real (id, SEL, id)
    // signature.
    if (!addMethod(cls, sel(name), reinterpret_cast<IMP>(entry), kActionTypes)) {
      throw std::runtime_error(std::string("method ") + name + " could not be added to TVMenuTarget");
    }
  }
  // Registered only after every method is added.
  registerClassPair(cls);
  return cls;
}

class menuBuilder {
 public:
  explicit menuBuilder(id target) : target_(target) {
    menu_ = send(send(objcClass("NSMenu"), "alloc"), "initWithTitle:", nsString("Tolvane"));
    // With auto-enabling off, the setEnabled: NO on information lines is what the menu shows.
    send<void>(menu_, "setAutoenablesItems:", NO);
  }

  // "-" adds a separator; an empty action adds a greyed information line.
  void add(const std::string& title, const char* action = "", const char* key = "") {
    if (title == "-") {
      send<void>(menu_, "addItem:", send(objcClass("NSMenuItem"), "separatorItem"));
      return;
    }
    // No action means no selector, which makes the line a disabled information line.
    SEL selector = *action != '\0' ? sel(action) : nullptr;
    id item = send(send(objcClass("NSMenuItem"), "alloc"), "initWithTitle:action:keyEquivalent:", nsString(title),
                   selector, nsString(key));
    if (selector != nullptr) {
      // The selectors exist only on TVMenuTarget, so each enabled line needs it as an explicit
      // target.
      send<void>(item, "setTarget:", target_);
    } else {
      send<void>(item, "setEnabled:", NO);
    }
    send<void>(menu_, "addItem:", item);
  }

  id menu() const { return menu_; }

 private:
  id target_;
  id menu_;
};

}  // namespace

void setupMenu() {
  Class cls = nullptr;
  try {
    cls = registerMenuTarget();
  } catch (const std::exception& e) {
    logf_("menu class: %s", e.what());
    return;
  }
  // This instance is never released, so it stays the target for the program's lifetime.
  id target = send(cls, "new");

  menuBuilder menu(target);
  menu.add(T("Tolvane · Quenmora — คลุมดำข้อความแล้วกด"));
  menu.add("-");
  // Lists rows in hotKeys order. The labels must already be set, or these lines come out empty.
  for (const hotKey& row : hotKeys) menu.add(row.label);
  menu.add("-");
  menu.add(T("อนุญาตการใช้งาน (Accessibility)…"), "permission:");
  menu.add(T("รีสตาร์ต Tolvane"), "restart:");
  menu.add(T("เปิดเว็บ Quenmora"), "website:");
  menu.add("-");
  // The "q" key equivalent lets the quit line be chosen from the keyboard while the menu is open.
  menu.add(T("ปิด Tolvane"), "quit:", "q");

  id item = send(send(objcClass("NSStatusBar"), "systemStatusBar"), "statusItemWithLength:", kVariableLength);
  // Retained so the item outlives the current autorelease pool; nothing releases it.
  send(item, "retain");
  send<void>(send(item, "button"), "setTitle:", nsString(T("ๆ")));
  // The item shows this menu when clicked. menuBuilder itself keeps no reference once setupMenu
  // returns.
  send<void>(item, "setMenu:", menu.menu());
  logf_("menu bar item ready");
}

}  // namespace tolvane
