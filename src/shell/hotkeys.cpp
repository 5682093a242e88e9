/*
 * Holds the table of five global shortcuts and connects it to Carbon. Labels are filled from the
 * catalogue first. Then the one handler is installed and each row is registered under a shared
 * signature with its row id. When a key is pressed, onHotKey reads the id back and runs the
 * selection replacement of the matching row.
 */
#include "shell/hotkeys.h"

#include "i18n/catalogue.h"
#include "shell/failure.h"
#include "shell/log.h"
#include "shell/objc.h"
#include "shell/selection.h"

namespace tolvane {

namespace {

// Combines the header's masks: control 0x1000 plus shift 0x0200 gives 0x1200, and control plus
// option 0x0800 gives 0x1800.
constexpr std::uint32_t kControlShift = 0x1200;
constexpr std::uint32_t kControlOption = 0x1800;
constexpr std::uint32_t kHotKeyPressed = 5;
// Packs 'T' into the top byte. Every row registers with this signature and is told apart only by
// its id.
constexpr std::uint32_t kSignature = fourCC("TVhk");

// Thai label texts, row by row, for the catalogue.
constexpr std::array<const char*, 5> kThaiLabels = {
    "⌃⇧T  สลับแป้น ไทย ⇄ อังกฤษ", "⌃⌥R  ถอดเสียง", "⌃⌥B  อักษรเบรลล์",
    "⌃⌥M  รหัสมอร์ส", "⌃⌥L  แปลภาษา (ต้องต่อเน็ต)",
};

}  // namespace

// The ids are distinct and none is 0. The labels stay empty until setHotKeyLabels runs.
std::array<hotKey, 5> hotKeys = {{
    {1, 0x11, kControlShift, "", "swap"},
    {2, 0x0F, kControlOption, "", "romanize"},
    {3, 0x0B, kControlOption, "", "braille"},
    {4, 0x2E, kControlOption, "", "morse"},
    {5, 0x25, kControlOption, "", "translate"},
}};

void setHotKeyLabels() {
  // Row i takes kThaiLabels[i], so both arrays must keep the same order.
  for (std::size_t i = 0; i < hotKeys.size(); ++i) hotKeys[i].label = T(kThaiLabels[i]);
}

void installHotKeyHandler() {
  static const eventTypeSpec pressed{fourCC("keyb"), kHotKeyPressed};
  void* target = sys.GetApplicationEventTarget();
  void* handlerRef = nullptr;
  OSStatus status = sys.InstallEventHandler(target, onHotKey, 1, &pressed, nullptr, &handlerRef);
  logf_("InstallEventHandler=%d", static_cast<int>(status));
}

std::vector<std::string> registerHotKeys() {
  std::vector<std::string> unavailable;
  for (const hotKey& row : hotKeys) {
    void* target = sys.GetApplicationEventTarget();
    void* hotKeyRef = nullptr;
    OSStatus status = sys.RegisterEventHotKey(row.keyCode, row.modifiers, eventHotKeyID{kSignature, row.id},
                                              target, 0, &hotKeyRef);
    logf_("RegisterEventHotKey %s = %d", row.mode.c_str(), static_cast<int>(status));
    // Failures are reported by label, so setHotKeyLabels must run first or the entries come back
    // empty.
    if (status != 0) unavailable.push_back(row.label);
  }
  return unavailable;
}

OSStatus onHotKey(void*, void* event, void*) noexcept {
  try {
    eventHotKeyID pressed{0, 0};
    // The returned status is not checked. If the read fails, pressed stays {0, 0}, and since no
    // row has id 0, nothing runs.
    sys.GetEventParameter(event, fourCC("----"), fourCC("hkid"), nullptr, sizeof pressed, nullptr, &pressed);
    logf_("hotkey id=%u", static_cast<unsigned>(pressed.id));
    for (const hotKey& row : hotKeys) {
      if (row.id == pressed.id) replaceSelection(row);
    }
  } catch (...) {
    // Failures are logged, not passed to stopOnFailure, so the program keeps running after a
    // failed replacement.
    logf_("hotkey panic: %s", describeFailure(std::current_exception()).c_str());
  }
  return 0;
}

}  // namespace tolvane
