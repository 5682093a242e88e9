// Child processes for the desktop tests: started with their arguments, waited
// for with generous limits, and always stopped by their own pid.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tolvane::test {

using namespace std::chrono_literals;

class Process {
 public:
  // Starts `argv`; its standard output goes to `stdoutPath` when given, and
  // `stdinText` is written to its standard input.
  explicit Process(std::vector<std::string> argv, std::string stdoutPath = {}, std::string stdinText = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status, or -1 when it has not ended within `limit`.
  int wait(std::chrono::milliseconds limit = 20s);
  void stop();

 private:
  pid_t pid_ = -1;
};

// Runs `argv` to its end and returns its standard output ("" when it fails or
// outlives `limit`).
std::string output(const std::vector<std::string>& argv, std::chrono::milliseconds limit = 20s);

// Polls `condition` every 20 ms until it holds or `limit` passes.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s);

}  // namespace tolvane::test
