// The Carbon Event Manager's types and status codes used by the hot-key
// service, with the platform's layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "export.h"

using OSStatus = std::int32_t;
using OptionBits = std::uint32_t;
using ItemCount = unsigned long;
using ByteCount = unsigned long;
using EventParamName = std::uint32_t;
using EventParamType = std::uint32_t;

// Listed by InstallEventHandler callers; a handler is called only when its list holds the keyboard
// class with the hot-key-pressed kind.
struct EventTypeSpec {
  std::uint32_t eventClass;
  std::uint32_t eventKind;
};

// Given to RegisterEventHotKey and handed back unchanged as the direct object of each press event.
struct EventHotKeyID {
  std::uint32_t signature;
  std::uint32_t id;
};

struct OpaqueEventTargetRef;
struct OpaqueEventRef;
struct OpaqueEventHandlerCallRef;
struct OpaqueEventHandlerRef;
struct OpaqueEventHotKeyRef;
using EventTargetRef = OpaqueEventTargetRef*;
using EventRef = OpaqueEventRef*;
using EventHandlerCallRef = OpaqueEventHandlerCallRef*;
using EventHandlerRef = OpaqueEventHandlerRef*;
using EventHotKeyRef = OpaqueEventHotKeyRef*;
using EventHandlerUPP = OSStatus (*)(EventHandlerCallRef, EventRef, void*);

namespace tolvane::standin::carbon {

constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus eventInternalErr = -9868;
constexpr OSStatus eventParameterNotFoundErr = -9870;
constexpr OSStatus eventNotHandledErr = -9874;
constexpr OSStatus eventHotKeyExistsErr = -9878;

// Packs four characters into one value, first character in the top byte; the uint8_t casts keep
// characters above 0x7F from spreading sign bits into the other bytes.
constexpr std::uint32_t fourCC(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) << 24 | std::uint32_t(std::uint8_t(s[1])) << 16 |
         std::uint32_t(std::uint8_t(s[2])) << 8 | std::uint32_t(std::uint8_t(s[3]));
}

constexpr std::uint32_t kEventClassKeyboard = fourCC("keyb");
constexpr std::uint32_t kEventHotKeyPressed = 5;
constexpr EventParamName kEventParamDirectObject = fourCC("----");
constexpr EventParamType typeEventHotKeyID = fourCC("hkid");

// Carbon modifier bits.
constexpr std::uint32_t cmdKey = 0x0100;
// Carbon bit names for RegisterEventHotKey's modifiers; Command maps to the X Mod4 modifier and
// Option to Mod1.
constexpr std::uint32_t shiftKey = 0x0200;
constexpr std::uint32_t optionKey = 0x0800;
constexpr std::uint32_t controlKey = 0x1000;

}  // namespace tolvane::standin::carbon

TOLVANE_STANDIN_API EventTargetRef GetApplicationEventTarget();
// A handler whose type list lacks the hot-key-pressed event is still installed and answered noErr,
// but it is never called.
TOLVANE_STANDIN_API OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                                                 const EventTypeSpec* list, void* userData,
                                                 EventHandlerRef* outRef);
// Refuses with eventHotKeyExistsErr a key and modifier pair that is already registered here or
// grabbed by another X client.
TOLVANE_STANDIN_API OSStatus RegisterEventHotKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                                 EventHotKeyID hotKeyID, EventTargetRef target,
                                                 OptionBits options, EventHotKeyRef* outRef);
TOLVANE_STANDIN_API OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                                               EventParamType* actualType, ByteCount bufferSize,
                                               ByteCount* actualSize, void* outData);
