/*
 * Runs the copy-convert-paste cycle against the general pasteboard. It checks trust, waits for
 * modifiers to be let go, posts ⌘C, and watches the pasteboard's change count to see the copy
 * land. It then converts the text, pastes it with ⌘V and writes the earlier text back. Each wait
 * is a sleep on the calling thread. eng and pasteboard must be set before the first call.
 */
#include "shell/selection.h"

#include <chrono>
#include <thread>

#include "common/utf8.h"
#include "shell/frameworks.h"
#include "shell/log.h"
#include "shell/dialogs.h"
#include "shell/permission.h"
#include "translate/translate.h"

namespace tolvane {

std::unique_ptr<engine> eng;
id pasteboard = nullptr;

namespace {

using namespace std::chrono_literals;
using clock = std::chrono::steady_clock;

constexpr auto kModifierDeadline = 900ms;
constexpr auto kModifierPoll = 10ms;
constexpr auto kCopyPoll = 10ms;
// Sixty polls of 10 ms give the frontmost application about 600 ms to answer ⌘C.
constexpr int kCopyPolls = 60;
constexpr auto kBeforePaste = 20ms;
// This gives the target application time to read the pasted text before the old clipboard text
// replaces it.
constexpr auto kBeforeRestore = 400ms;
constexpr auto kAfterKeyEvent = 8ms;

constexpr std::int32_t kHidSystemState = 1;
constexpr std::uint64_t kShiftControlOption = 0xE0000;
constexpr std::uint64_t kCommandFlag = 0x100000;
constexpr std::uint32_t kHidEventTap = 0;
constexpr std::uint16_t kKeyC = 8;
constexpr std::uint16_t kKeyV = 9;

constexpr const char* kPlainText = "public.utf8-plain-text";

// Counts code points for the log only. nextCodePoint advances i, so the loop ends once every byte
// is consumed.
std::size_t countCharacters(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) nextCodePoint(s, i);
  return n;
}

// Shift, Control and Option still held would change what ⌘C means to the
// frontmost application; Command and Caps Lock do not matter.
void waitForModifierRelease() {
  const auto deadline = clock::now() + kModifierDeadline;
  // After 900 ms with a key still held, the cycle goes on regardless.
  while (clock::now() < deadline) {
    if ((sys.CGEventSourceFlagsState(kHidSystemState) & kShiftControlOption) == 0) return;
    std::this_thread::sleep_for(kModifierPoll);
  }
}

bool copyChangedClipboard(std::int64_t before) {
  for (int poll = 0; poll < kCopyPolls; ++poll) {
    std::this_thread::sleep_for(kCopyPoll);
    // Comparing counts rather than texts still notices a copy whose text equals what the clipboard
    // already held.
    if (pbCount() != before) return true;
  }
  return false;
}

void restore(const std::optional<std::string>& saved) {
  if (saved) pbSet(*saved);
}

}  // namespace

Result convert(std::string_view mode, std::string_view text) {
  if (mode == "translate") return Translate(text);
  return eng->Run(mode, text);
}

void replaceSelection(hotKey row) {
  const char* mode = row.mode.c_str();
  if (!sys.AXIsProcessTrusted()) {
    logf_("%s: not trusted", mode);
    askPermission();
    return;
  }
  waitForModifierRelease();

  // saved is nullopt when the clipboard held no text, and restore then writes nothing back.
  const std::optional<std::string> saved = pbText();
  const std::int64_t before = pbCount();
  pressCmd(kKeyC);
  // Nothing was copied, so the clipboard is left as it is.
  if (!copyChangedClipboard(before)) {
    logf_("%s: clipboard did not change (nothing selected?)", mode);
    return;
  }

  const std::optional<std::string> copied = pbText();
  if (!copied || copied->empty()) {
    restore(saved);
    return;
  }

  const Result result = convert(row.mode, *copied);
  // An empty or unchanged result skips the paste, which would only retype the selection. A failure
  // also notifies the user.
  if (!result.ok() || result.text.empty() || result.text == *copied) {
    restore(saved);
    if (!result.ok()) notify(*result.error);
    return;
  }

  // The log counts characters, not bytes, so each Thai letter counts once instead of as three
  // UTF-8 bytes.
  logf_("%s: %d chars -> %d chars", mode, static_cast<int>(countCharacters(*copied)),
        static_cast<int>(countCharacters(result.text)));
  pbSet(result.text);
  std::this_thread::sleep_for(kBeforePaste);
  pressCmd(kKeyV);
  std::this_thread::sleep_for(kBeforeRestore);
  restore(saved);
}

void pressCmd(std::uint16_t keyCode) {
  for (bool keyDown : {true, false}) {
    // An event the system could not make is neither posted nor released.
    if (void* event = sys.CGEventCreateKeyboardEvent(nullptr, keyCode, keyDown)) {
      sys.CGEventSetFlags(event, kCommandFlag);
      sys.CGEventPost(kHidEventTap, event);
      sys.CFRelease(event);
    }
    std::this_thread::sleep_for(kAfterKeyEvent);
  }
}

// changeCount rises with every write to the pasteboard, by any program.
std::int64_t pbCount() { return send<std::int64_t>(pasteboard, "changeCount"); }

std::optional<std::string> pbText() {
  id text = send(pasteboard, "stringForType:", nsString(kPlainText));
  if (text == nullptr) return std::nullopt;
  return goString(text);
}

void pbSet(std::string_view text) {
  // NSPasteboard refuses a write that is not preceded by clearContents.
  send<std::int64_t>(pasteboard, "clearContents");
  send<BOOL>(pasteboard, "setString:forType:", nsString(text), nsString(kPlainText));
}

}  // namespace tolvane
