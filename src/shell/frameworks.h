// The system frameworks, opened by full path at start, and the eleven C
// functions the desktop shell calls in them, bound once and read-only after.
#pragma once

#include <cstdint>
#include <string>

namespace tolvane {

using OSStatus = std::int32_t;

// Carbon's two-field records, laid out as Carbon expects them.
struct eventTypeSpec {
  std::uint32_t eventClass;
  std::uint32_t kind;
};

struct eventHotKeyID {
  std::uint32_t signature;
  std::uint32_t id;
};

using EventHandlerEntry = OSStatus (*)(void* callRef, void* event, void* userData);

struct boundFunctions {
  // Carbon
  void* (*GetApplicationEventTarget)();
  OSStatus (*InstallEventHandler)(void* target, EventHandlerEntry handler, unsigned long numTypes,
                                  const eventTypeSpec* list, void* userData, void** outRef);
  OSStatus (*RegisterEventHotKey)(std::uint32_t keyCode, std::uint32_t modifiers, eventHotKeyID hotKeyID,
                                  void* target, std::uint32_t options, void** outRef);
  OSStatus (*GetEventParameter)(void* event, std::uint32_t name, std::uint32_t desiredType,
                                std::uint32_t* actualType, unsigned long bufferSize,
                                unsigned long* actualSize, void* outData);
  // ApplicationServices
  void* (*CGEventCreateKeyboardEvent)(void* source, std::uint16_t virtualKey, bool keyDown);
  void (*CGEventSetFlags)(void* event, std::uint64_t flags);
  void (*CGEventPost)(std::uint32_t tap, void* event);
  std::uint64_t (*CGEventSourceFlagsState)(std::int32_t stateID);
  void (*CFRelease)(const void* cf);
  unsigned char (*AXIsProcessTrusted)();
  unsigned char (*AXIsProcessTrustedWithOptions)(const void* options);
};

// Set by bindFunctions during start-up, before anything calls them.
extern boundFunctions sys;

// Opens the library at `path` (RTLD_NOW | RTLD_GLOBAL). A library that does
// not open is fatal: "Could not load " and its base name.
void* load(const std::string& path);

// Looks `name` up in `handle`; a missing name throws with the loader's own
// message.
void* findSymbol(void* handle, const char* name);

template <class F>
void bindSymbol(void* handle, const char* name, F& slot) {
  slot = reinterpret_cast<F>(findSymbol(handle, name));
}

// Binds the eleven functions in table order: four from Carbon, seven from
// ApplicationServices. Throws at the first name that cannot be found.
void bindFunctions(void* carbon, void* applicationServices);

}  // namespace tolvane
