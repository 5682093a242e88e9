// The five global shortcuts: the table the menu and the start-up dialog list,
// the handler installation and registration, and the handler itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/frameworks.h"

namespace tolvane {

struct hotKey {
  std::uint32_t id;
  std::uint32_t keyCode;    // macOS virtual key code: a key position, not a character
  std::uint32_t modifiers;  // Carbon mask: control 0x1000, option 0x0800, shift 0x0200
  std::string label;        // set by setHotKeyLabels, read-only afterwards
  std::string mode;
};

// In registration order, which is also the order of the menu and the dialog.
extern std::array<hotKey, 5> hotKeys;

// Looks the labels up in the catalogue; once, before the start-up sequence.
void setHotKeyLabels();

// Installs onHotKey for hot-key presses and logs its status.
void installHotKeyHandler();

// Registers every row, logging each status; returns the labels of the rows
// that could not be registered, in table order.
std::vector<std::string> registerHotKeys();

// The Carbon handler: runs the selection replacement of the pressed row.
// Never lets a failure out; always answers 0.
OSStatus onHotKey(void* callRef, void* event, void* userData) noexcept;

}  // namespace tolvane
