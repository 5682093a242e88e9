/*
 * Keeps the hot-key handlers of the single application target and runs them. InstallEventHandler
 * records a handler whose types name the hot-key-pressed event, and deliverHotKeyPress offers each
 * press to those handlers newest first. GetEventParameter lets a handler read the hot key's id out
 * of the event. Handler records are never freed, so handles stay valid.
 */
#include "event_handlers.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The only event this Carbon makes: a hot key was pressed.
struct OpaqueEventRef {
  EventTypeSpec type;
  EventHotKeyID hotKey;
};

struct OpaqueEventTargetRef {};

struct OpaqueEventHandlerRef {
  EventHandlerUPP handler;
  void* userData;
};

namespace tolvane::standin::carbon {
namespace {

// Installed on the main thread before the run loop and read by it; handlers
// are never removed.
std::vector<OpaqueEventHandlerRef*> hotKeyHandlers;

}  // namespace

void deliverHotKeyPress(EventHotKeyID hotKey) {
  OpaqueEventRef event{{kEventClassKeyboard, kEventHotKeyPressed}, hotKey};
  // Copied: a handler may install another.
  std::vector<OpaqueEventHandlerRef*> handlers = hotKeyHandlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    // Any status but eventNotHandledErr, errors included, ends delivery; the event lives on this
    // stack frame, so handlers must not keep its pointer.
    if ((*it)->handler(nullptr, &event, (*it)->userData) != eventNotHandledErr) return;
  }
}

}  // namespace tolvane::standin::carbon

using namespace tolvane::standin::carbon;

TOLVANE_STANDIN_API EventTargetRef GetApplicationEventTarget() {
  static OpaqueEventTargetRef application;
  return &application;
}

TOLVANE_STANDIN_API OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                                                 const EventTypeSpec* list, void* userData,
                                                 EventHandlerRef* outRef) {
  // A zero-length type list may be null; such a handler is recorded but never called.
  if (!target || !handler || (numTypes > 0 && !list)) return paramErr;
  auto* installed = new OpaqueEventHandlerRef{handler, userData};
  if (std::any_of(list, list + numTypes, [](const EventTypeSpec& type) {
        return type.eventClass == kEventClassKeyboard && type.eventKind == kEventHotKeyPressed;
      }))
    hotKeyHandlers.push_back(installed);
  if (outRef) *outRef = installed;
  return noErr;
}

TOLVANE_STANDIN_API OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                                               EventParamType* actualType, ByteCount bufferSize,
                                               ByteCount* actualSize, void* outData) {
  if (!event) return paramErr;
  if (name != kEventParamDirectObject || desiredType != typeEventHotKeyID) return eventParameterNotFoundErr;
  // The buffer must hold a whole EventHotKeyID, eight bytes; a shorter one gets paramErr before
  // anything is copied.
  if (!outData || bufferSize < sizeof(EventHotKeyID)) return paramErr;
  std::memcpy(outData, &event->hotKey, sizeof(EventHotKeyID));
  if (actualType) *actualType = typeEventHotKeyID;
  if (actualSize) *actualSize = sizeof(EventHotKeyID);
  return noErr;
}
