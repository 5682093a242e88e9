/*
 * Brings the program up. init opens the Objective-C runtime, and startUp runs the sequence under
 * guarded, then exits through exitProcess once the run loop returns. Order matters: the
 * single-instance check comes first, the frameworks are bound before any sys function or AppKit
 * class is used, and the pasteboard is set before shortcuts are registered.
 */
#include "shell/startup.h"

#include <thread>

#include "i18n/catalogue.h"
#include "shell/dialogs.h"
#include "shell/failure.h"
#include "shell/frameworks.h"
#include "shell/hotkeys.h"
#include "shell/instance.h"
#include "shell/log.h"
#include "shell/menu.h"
#include "shell/objc.h"
#include "shell/permission.h"
#include "shell/platform_path.h"
#include "shell/process.h"
#include "shell/selection.h"

namespace tolvane {

namespace {

// Passed to setActivationPolicy:. The accessory policy keeps the program out of the Dock and
// leaves it the menu-bar item.
constexpr std::int64_t kAccessoryPolicy = 1;

void loadFrameworks() {
  void* carbon = load(platformPath("/System/Library/Frameworks/Carbon.framework/Carbon"));
  void* applicationServices =
      load(platformPath("/System/Library/Frameworks/ApplicationServices.framework/ApplicationServices"));
  // Opened only for its classes, which the runtime finds by name.
  load(platformPath("/System/Library/Frameworks/AppKit.framework/AppKit"));
  bindFunctions(carbon, applicationServices);
}

void buildEngine() {
  auto [built, error] = newEngine();
  if (!built) fatal(T("Tolvane เริ่มทำงานไม่ได้: ") + error);
  eng = std::move(built);
}

// Lets the system itself prompt for the permission when it is missing.
bool testTrustWithPrompt() {
  // AXIsProcessTrustedWithOptions takes a CFDictionary; the NSDictionary serves as one because the
  // two types are toll-free bridged.
  id yes = send(objcClass("NSNumber"), "numberWithBool:", YES);
  id options =
      send(objcClass("NSDictionary"), "dictionaryWithObject:forKey:", yes, nsString("AXTrustedCheckOptionPrompt"));
  return sys.AXIsProcessTrustedWithOptions(options) != 0;
}

void showStartupDialog(const std::vector<std::string>& unavailable, bool trusted) {
  std::string script = T("display dialog %s with title \"Tolvane · Quenmora\" buttons {\"ตกลง\"} default button 1");
  // The first %s is replaced by hand rather than formatted, so percent signs in the message stay
  // as they are.
  script.replace(script.find("%s"), 2, q(startupDialogText(unavailable, trusted)));
  // display dialog waits for a button press, so it runs on a detached thread and the run loop
  // starts at once.
  std::thread([script = std::move(script)] { osascript(script); }).detach();
}

void startUpSequence() {
  checkRunning();
  logf_("single-instance ok");
  loadFrameworks();
  logf_("frameworks loaded");
  buildEngine();
  logf_("engine ready");

  id app = send(objcClass("NSApplication"), "sharedApplication");
  send<BOOL>(app, "setActivationPolicy:", kAccessoryPolicy);
  pasteboard = send(objcClass("NSPasteboard"), "generalPasteboard");

  setupMenu();
  installHotKeyHandler();
  // The names of shortcuts that other programs hold go to the dialog.
  const std::vector<std::string> unavailable = registerHotKeys();

  const bool trusted = testTrustWithPrompt();
  logf_("accessibility trusted=%s", trusted ? "true" : "false");
  if (!trusted) watchPermission();

  showStartupDialog(unavailable, trusted);
  logf_("running");
  send<void>(app, "run");
}

}  // namespace

void init() {
  setHotKeyLabels();
  guarded(openObjcRuntime);
}

void startUp() {
  openLog();
  guarded(startUpSequence);
  exitProcess(0);
}

std::string startupDialogText(const std::vector<std::string>& unavailable, bool trusted) {
  std::string text = T("Tolvane พร้อมใช้งานแล้ว\n\nคลุมดำข้อความ แล้วกดคีย์ลัด:\n");
  // Each label gets a line of its own. Unavailable names are joined with newlines and no leading
  // one, so {"A","B"} adds "A\nB".
  for (const hotKey& row : hotKeys) text += "\n" + row.label;
  if (!unavailable.empty()) {
    text += T("\n\nคีย์ลัดเหล่านี้มีแอปอื่นใช้อยู่:\n");
    for (std::size_t i = 0; i < unavailable.size(); ++i) text += (i > 0 ? "\n" : "") + unavailable[i];
  }
  if (!trusted) {
    text += T("\n\nขั้นตอนเดียวที่เหลือ: เปิด System Settings › Privacy & Security › Accessibility "
              "แล้วเปิดสวิตช์ของ Tolvane");
  }
  text += T("\n\nดูคีย์ลัด รีสตาร์ต หรือปิด Tolvane ได้จากไอคอน ๆ ที่แถบเมนูด้านบนของจอ");
  return text;
}

}  // namespace tolvane
