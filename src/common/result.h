// The outcome of one conversion: the converted text, or a message for the user.
#pragma once

#include <optional>
#include <string>

namespace tolvane {

struct Result {
  std::string text;
  std::optional<std::string> error;

  bool ok() const { return !error.has_value(); }
  static Result success(std::string text) { return {std::move(text), std::nullopt}; }
  static Result failure(std::string message) { return {std::string(), std::move(message)}; }
};

}  // namespace tolvane
