// The conversion engine: the embedded core script, run once in its own
// script realm, and its four conversions called by mode name.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/result.h"

namespace tolvane {

class engine;

// The largest text a call takes, in UTF-8 bytes. Every mode converts a text of
// this size in a few seconds; far beyond it a call works the script heap near
// its ceiling for minutes, on the main thread, before it fails. A larger text
// is refused before the script runs.
inline constexpr std::size_t kMaxTextBytes = 10 << 20;

// A call still running after this long is stopped with an error: some texts
// under the bound (one English word of half a megabyte) still crowd the heap.
inline constexpr std::chrono::seconds kCallTimeLimit{10};

struct EngineOrError {
  std::unique_ptr<engine> eng;
  std::string error;
};

// Runs the core script carried in the binary. One per process, kept for the
// whole run; used only from the thread that built it.
EngineOrError newEngine();

// Runs `source` in place of the core script; for tests of the host itself.
EngineOrError newEngineFromSource(std::string_view source);

class engine {
 public:
  struct realm;
  struct function;

  engine(const engine&) = delete;
  engine& operator=(const engine&) = delete;
  ~engine();

  // Calls the script function of `mode` with `text` and `this` undefined.
  // A script exception, a text over kMaxTextBytes and a call stopped at
  // kCallTimeLimit come back as the error; the engine stays usable.
  Result Run(std::string_view mode, std::string_view text);

 private:
  engine();
  friend EngineOrError newEngineFromSource(std::string_view source);

  // Exit handler: drops every engine's roots, then the shared script context.
  static void shutDown();

  std::unique_ptr<realm> vm;
  std::map<std::string, std::unique_ptr<function>, std::less<>> fns;
};

}  // namespace tolvane
