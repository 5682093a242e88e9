/*
 * Tests the process helpers. runForOutput runs a program directly with empty input and returns its
 * trimmed stdout, ignoring stderr and the exit status; a missing program gives empty text.
 * runForOutputWithin adds a time limit, returning nullopt after killing and reaping a program that
 * runs too long. startDetached returns while the program still runs and reports whether it
 * started. exitProcess flushes stdio before exiting.
 */
#include "shell/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/child.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

using test::TempDir;

TEST(RunForOutput, ReturnsTrimmedOutputOfAProgramStartedWithoutShell) {
  // The arguments reach echo unchanged: no shell expands $HOME or splits at ";". Only the outer
  // blanks are trimmed, so the double space inside stays.
  EXPECT_EQ(runForOutput("/bin/echo", {"  two words ", "$HOME", "a;b"}), "two words  $HOME a;b");
  // Exit status 4 and the stderr line do not change the result.
  EXPECT_EQ(runForOutput("/bin/sh", {"-c", "echo out; echo err >&2; exit 4"}), "out");
}

TEST(RunForOutput, GivesTheChildAnEmptyInput) {
  // cat ends only at end of input, so this returns only if the child's stdin is empty.
  EXPECT_EQ(runForOutput("/bin/cat", {}), "");
}

TEST(RunForOutput, MissingProgramGivesEmptyText) {
  EXPECT_EQ(runForOutput("/nonexistent/program", {"x"}), "");
}

TEST(RunForOutputWithin, GivesTheOutputOfAProgramThatEndsInTime) {
  EXPECT_EQ(runForOutputWithin("/bin/echo", {" out "}, std::chrono::seconds(30)), "out");
}

TEST(RunForOutputWithin, KillsAndReapsAProgramStillRunningAtTheLimit) {
  TempDir dir;
  const auto pidFile = dir / "pid";
  // One holds its output open; the other has closed it and runs on.
  for (const std::string script : {"echo $$ > \"$0\"; echo early; exec sleep 60",
                                   "echo $$ > \"$0\"; exec sleep 60 >&-"}) {
    std::filesystem::remove(pidFile);
    // sh -c gives the pid file to the script as $0, and the limit is one second.
    EXPECT_EQ(runForOutputWithin("/bin/sh", {"-c", script, pidFile.string()}, std::chrono::seconds(1)), std::nullopt)
        << script;
    // A child killed but not reaped would still be found.
    EXPECT_NE(kill(std::stoi(test::readFile(pidFile)), 0), 0) << script;
  }
}

TEST(StartDetached, ReturnsWhileTheProgramRuns) {
  TempDir dir;
  const auto release = dir / "release";
  const auto marker = dir / "done";
  // The program ends only once the test lets it, so the call cannot have waited.
  ASSERT_TRUE(startDetached("/bin/sh", {"-c", "while [ ! -e \"$1\" ]; do sleep 0.05; done; echo ran > \"$0\"",
                                        marker.string(), release.string()}));
  // The marker is still missing, so the program is still waiting for release.
  EXPECT_FALSE(std::filesystem::exists(marker));
  test::writeFile(release, "");
  for (int i = 0; i < 600 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(test::readFile(marker), "ran\n");
  // Gives false when the program cannot be started.
  EXPECT_FALSE(startDetached("/nonexistent/program", {}));
}

TEST(ExitProcess, FlushesBufferedOutputAndKeepsTheStatus) {
  TempDir dir;
  const auto out = dir / "stdout";
  int status = test::runInChild([&] {
    if (!std::freopen(out.c_str(), "w", stdout)) return;
    std::printf("buffered, no line feed");
    // The text has no line feed, so it is still in stdio's buffer; it reaches the file only if
    // exitProcess flushes.
    exitProcess(7);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(test::readFile(out), "buffered, no line feed");
}

}  // namespace
}  // namespace tolvane
