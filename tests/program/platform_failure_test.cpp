// The program started over a platform root that is missing a framework, or a
// function in one: it must end through the caution dialog with status 1 and
// stop before anything after the binding runs.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// Holds the test's own environment, which runProgram copies for the child process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

class BrokenPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home / "Library/Logs");
    fs::create_directories(home / "Library/Caches");
    // Only the Objective-C runtime is placed by default, so a bare root has no Carbon. The first
    // test relies on that.
    place(OBJC_RUNTIME, "/usr/lib/libobjc.A.dylib");
    // The script runner records the dialog it was asked for and answers at once.
    tolvane::test::writeScript(root / "usr/bin/osascript", R"(printf '%s' "$2" > "$HOME/dialog")");
  }

  void place(const fs::path& library, const std::string& macPath) {
    // relative_path drops the leading "/", so "/usr/lib/libobjc.A.dylib" lands at
    // root/usr/lib/libobjc.A.dylib.
    fs::path at = root / fs::path(macPath).relative_path();
    fs::create_directories(at.parent_path());
    fs::create_symlink(library, at);
  }

  // Runs the program to its end; its wait status.
  int runProgram() {
    // Every variable except HOME is kept, and the temporary home is added so the log and the
    // dialog record land under the test's directory.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("HOME=", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("HOME=" + home.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = ROOTED_PROGRAM, rootArg = root.string();
    // The root goes in as the first argument, which the rooted program hands to
    // setPlatformRootForTests before starting.
    char* argv[] = {exe.data(), rootArg.data(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = -1;
    // Blocks until the program ends; the raw wait status lets callers tell a normal exit from a
    // signal.
    waitpid(pid, &status, 0);
    return status;
  }

  std::string log() { return tolvane::test::readFile(home / "Library/Logs/Tolvane.log"); }
  std::string dialog() { return tolvane::test::readFile(home / "dialog"); }

  tolvane::test::TempDir dir;
  fs::path root = dir / "root";
  fs::path home = dir / "home";
};

// With no Carbon placed, loading fails at Carbon. The log holds the fatal line, and the dialog
// command is compared whole, caution icon included.
TEST_F(BrokenPlatform, MissingFrameworkEndsWithCouldNotLoadAndItsName) {
  int status = runProgram();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(log().find(" fatal: Could not load Carbon\n"), std::string::npos) << log();
  EXPECT_EQ(log().find("frameworks loaded"), std::string::npos);
  EXPECT_EQ(dialog(),
            "display dialog \"Could not load Carbon\" with title \"Tolvane\" buttons {\"OK\"} default button 1 "
            "with icon caution");
}

TEST_F(BrokenPlatform, MissingFunctionIsReportedWithTheLoadersMessage) {
  // This Carbon lacks only RegisterEventHotKey; the other two frameworks are placed empty so they
  // open.
  place(CARBON_WITHOUT_HOT_KEYS, "/System/Library/Frameworks/Carbon.framework/Carbon");
  place(EMPTY_FRAMEWORK, "/System/Library/Frameworks/ApplicationServices.framework/ApplicationServices");
  place(EMPTY_FRAMEWORK, "/System/Library/Frameworks/AppKit.framework/AppKit");

  int status = runProgram();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);

  const std::string text = log();
  auto panic = text.find(" panic: ");
  ASSERT_NE(panic, std::string::npos) << text;
  // Eight is the length of " panic: ", so this takes the loader's message to the end of its line.
  // That same message must then appear in the fatal line written after the panic.
  std::string why = text.substr(panic + 8, text.find('\n', panic) - panic - 8);
  EXPECT_NE(why.find("RegisterEventHotKey"), std::string::npos) << why;
  EXPECT_NE(text.find(" fatal: Tolvane stopped: " + why + "\n", panic), std::string::npos) << text;
  EXPECT_EQ(text.find("frameworks loaded"), std::string::npos);
  EXPECT_NE(dialog().find("Tolvane stopped: "), std::string::npos);
}

}  // namespace
