// The copy-convert-paste cycle that every shortcut runs, on the main thread:
// copy the selection with a synthetic ⌘C, convert it, paste the result with
// ⌘V and put the user's clipboard text back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "core/engine.h"
#include "shell/hotkeys.h"
#include "shell/objc.h"

namespace tolvane {

// Made once by the start-up sequence, used only on the main thread.
extern std::unique_ptr<engine> eng;
extern id pasteboard;

// "translate" goes to the online client, every other mode to the engine.
Result convert(std::string_view mode, std::string_view text);

void replaceSelection(hotKey row);

// One press of `keyCode` with the Command flag alone: key down, then key up.
void pressCmd(std::uint16_t keyCode);

std::int64_t pbCount();

// The clipboard's plain text; nullopt when it holds none.
std::optional<std::string> pbText();

// Replaces everything on the clipboard by one plain text.
void pbSet(std::string_view text);

}  // namespace tolvane
