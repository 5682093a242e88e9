// The "translate" mode: one request to the product's translation service.
#pragma once

#include <string_view>

#include "common/result.h"

namespace tolvane {

// True when the text holds more characters of the Thai block than ASCII
// letters; a tie and the empty text are not mostly Thai.
bool mostlyThai(std::string_view text);

// Translates mostly-Thai text into English and everything else into Thai.
// Blocks for at most about ten seconds; failures come back as user messages.
Result Translate(std::string_view text);

}  // namespace tolvane
