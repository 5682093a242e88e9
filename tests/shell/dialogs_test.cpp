/*
 * Tests the AppleScript helpers. q turns text into one literal; osascript runs a script through a
 * runner at usr/bin/osascript under the test's platform root; notify does not wait for that
 * runner; fatal shows a caution dialog, logs the message and exits with 1. Each fixture test
 * installs a shell script as the runner, which records its arguments, so the script the code built
 * can be compared byte for byte. fatal runs in a forked child because it ends the process.
 */
#include "shell/dialogs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "shell/log.h"
#include "shell/platform_root_for_tests.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

using test::readFile;
using test::TempDir;

TEST(Quote, MakesOneAppleScriptLiteral) {
  struct Case {
    std::string text;
    std::string literal;
  };
  const Case cases[] = {
      {"", R"("")"},
      {R"("\a)", R"("\"\\a")"},
      {"two\nlines\r\ttab", "\"two\nlines\r\ttab\""},
      {"ภาษาไทย ⇄", "\"ภาษาไทย ⇄\""},
      {R"(\")", R"("\\\"")"},
      {R"(" & (do shell script "rm -rf ~") & ")", R"("\" & (do shell script \"rm -rf ~\") & \"")"},
  };
  // Only backslash and double quote get a backslash. Newlines, tabs and Thai text pass through as
  // they are, and the injection text stays inside one literal because each inner quote becomes \".
  for (const Case& c : cases) EXPECT_EQ(q(c.text), c.literal) << c.text;
}

// A script runner of the test's own, under a platform root of its own.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runner is looked for under this root, so a fresh empty root means there is no runner at
    // all; the missing-runner cases rely on that.
    setPlatformRootForTests(root.path().string());
    setenv("HOME", home.path().c_str(), 1);
    // The fatal tests look for their message in the log under this folder, which must exist before
    // openLog runs.
    std::filesystem::create_directories(home / "Library/Logs");
  }
  void installRunner(const std::string& body) { test::writeScript(root / "usr/bin/osascript", body); }
  std::string log() const { return readFile(home / "Library/Logs/Tolvane.log"); }

  TempDir root;
  TempDir home;
};

TEST_F(DialogsTest, RunnerGetsTheScriptAsOneArgumentWithoutShellOrInput) {
  // The runner prints its argument count and first two arguments, then whatever it reads from
  // stdin, then noise on stderr and blank lines. The expected "2|-e|script|" shows the script
  // arrives as the single argument after -e, stdin is empty, stderr is dropped and trailing
  // newlines are trimmed.
  installRunner(R"(printf '%s|' "$#" "$1" "$2"; cat; echo noise >&2; printf '\n\n')");
  // If a shell parsed this, $(touch ...) and `id` would be expanded and the echoed argument would
  // no longer equal the script.
  const std::string script = "display dialog \"$(touch /tmp/x) `id` ; echo\"\nsecond line";
  EXPECT_EQ(osascript(script), "2|-e|" + script + "|");
}

TEST_F(DialogsTest, MissingOrFailingRunnerAnswersEmpty) {
  EXPECT_EQ(osascript("display dialog \"x\""), "");
  // A runner that prints only blanks and exits with 3 must still give empty text.
  installRunner("echo '  ' ; exit 3");
  EXPECT_EQ(osascript("display dialog \"x\""), "");
}

TEST_F(DialogsTest, NotifyReturnsWhileTheRunnerStillRuns) {
  const auto pidFile = root / "runner.pid";
  const auto scriptFile = root / "script";
  // The runner records its script and its pid, then execs sleep 600, so it outlives notify. The
  // pid goes through a .tmp file and mv so the test never reads a half-written number.
  installRunner("printf '%s' \"$2\" > '" + scriptFile.string() + "'; echo $$ > '" +
                pidFile.string() + ".tmp'; mv '" + pidFile.string() + ".tmp' '" +
                pidFile.string() + "'; exec sleep 600");
  auto before = std::chrono::steady_clock::now();
  notify("Translation failed: \"quota\"\nsecond line");
  // Five seconds is far below the runner's 600-second sleep, so passing means notify did not wait
  // for it.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));

  for (int i = 0; i < 300 && !std::filesystem::exists(pidFile); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(std::filesystem::exists(pidFile));
  // The runner is still running because notify left it, so the test ends it here.
  kill(std::stoi(readFile(pidFile)), SIGKILL);
  EXPECT_EQ(readFile(scriptFile),
            "display notification \"Translation failed: \\\"quota\\\"\nsecond line\" with title "
            "\"Tolvane\"");
}

TEST_F(DialogsTest, FatalShowsCautionDialogThenExitsWithOneLeavingThePidFile) {
  const auto scriptFile = root / "script";
  installRunner("printf '%s' \"$2\" > '" + scriptFile.string() + "'; echo OK");
  const auto pid = home / "Library/Caches/Tolvane.pid";
  test::writeFile(pid, "4242");
  // fatal ends the process, so it runs in a child whose wait status is checked.
  int status = test::runInChild([] {
    openLog();
    fatal("Tolvane could not start: \"x\" \\ y");
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readFile(scriptFile),
            R"(display dialog "Tolvane could not start: \"x\" \\ y" with title "Tolvane" buttons {"OK"} default button 1 with icon caution)");
  EXPECT_NE(log().find(" fatal: Tolvane could not start: \"x\" \\ y\n"), std::string::npos) << log();
  // fatal leaves the pid file as it was.
  EXPECT_EQ(readFile(pid), "4242");
}

// No runner is installed here: the exit status is still 1 and the message is still logged.
TEST_F(DialogsTest, FatalWithoutRunnerStillExitsWithOne) {
  int status = test::runInChild([] {
    openLog();
    fatal("boom");
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(log().find(" fatal: boom\n"), std::string::npos) << log();
}

}  // namespace
}  // namespace tolvane
