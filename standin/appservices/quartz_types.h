// The Quartz Event Services, Core Foundation and Accessibility types and
// entry points of ApplicationServices used for synthetic keys and trust.
#pragma once

#include <cstdint>

#include "export.h"

using CGKeyCode = std::uint16_t;
using CGEventFlags = std::uint64_t;
using CGEventTapLocation = std::uint32_t;
using CGEventSourceStateID = std::int32_t;
using Boolean = unsigned char;

// Only pointers to these cross the C interface.
struct CGEvent;
struct CGEventSource;
using CGEventRef = CGEvent*;
using CGEventSourceRef = CGEventSource*;
using CFTypeRef = const void*;
using CFDictionaryRef = const void*;

namespace tolvane::standin::quartz {

// Single bits, so a flag set combines them with | and tests them with &.
constexpr CGEventFlags kCGEventFlagMaskShift = 0x20000;
constexpr CGEventFlags kCGEventFlagMaskControl = 0x40000;
constexpr CGEventFlags kCGEventFlagMaskAlternate = 0x80000;
constexpr CGEventFlags kCGEventFlagMaskCommand = 0x100000;

}  // namespace tolvane::standin::quartz

// The event starts with no flags; the caller owns it until CFRelease, and the source is ignored.
TOLVANE_STANDIN_API CGEventRef CGEventCreateKeyboardEvent(CGEventSourceRef source, CGKeyCode virtualKey,
                                                          bool keyDown);
TOLVANE_STANDIN_API void CGEventSetFlags(CGEventRef event, CGEventFlags flags);
TOLVANE_STANDIN_API void CGEventPost(CGEventTapLocation tap, CGEventRef event);
// Reports which modifiers have a key down on the server, whatever the state ID.
TOLVANE_STANDIN_API CGEventFlags CGEventSourceFlagsState(CGEventSourceStateID stateID);
// Deletes its argument as a CGEvent, so it takes only what CGEventCreateKeyboardEvent returned.
TOLVANE_STANDIN_API void CFRelease(CFTypeRef cf);
TOLVANE_STANDIN_API Boolean AXIsProcessTrusted();
TOLVANE_STANDIN_API Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options);
