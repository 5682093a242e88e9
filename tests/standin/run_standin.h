// Runs a stand-in platform program the way the program does and reports what
// it printed and how it ended.
#pragma once

#include <string>
#include <vector>

#include "shell/process.h"

namespace tolvane::test {

struct Outcome {
  std::string output;  // standard output, and standard error when asked for
  int status = -1;
};

inline Outcome runStandin(const std::string& program, const std::vector<std::string>& args,
                          bool withErrors = false) {
  std::vector<std::string> shellArgs = {
      "-c", std::string("\"$0\" \"$@\"") + (withErrors ? " 2>&1" : "") + "; echo \"=$?\"", program};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  std::string out = runForOutput("/bin/sh", shellArgs);
  std::size_t mark = out.rfind('=');
  if (mark == std::string::npos) return {out, -1};
  std::string printed = out.substr(0, mark);
  while (!printed.empty() && printed.back() == '\n') printed.pop_back();
  return {printed, std::stoi(out.substr(mark + 1))};
}

}  // namespace tolvane::test
