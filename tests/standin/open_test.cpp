/*
 * Checks the program run as STANDIN_OPEN through a shell, judged by exit status and printed text.
 * A system-settings link fails with a message. An address reaches the program named by BROWSER
 * byte for byte. Malformed argument lists fail. With -n, the program starts a bundle's executable
 * under Contents/MacOS and returns without waiting for it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "run_standin.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

using test::Outcome;
using test::runStandin;
using test::TempDir;

TEST(Opener, SystemSettingsLinkHasNoCounterpart) {
  // Passing true merges standard error into out.output, so the message is found on either stream.
  Outcome out = runStandin(STANDIN_OPEN,
                           {"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"},
                           true);
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.output.find("System Settings"), std::string::npos) << out.output;
}

TEST(Opener, AddressGoesToTheDesktopOpenerUnchanged) {
  TempDir dir;
  const auto seen = dir / "seen";
  // The fake browser writes its first argument, exactly as received, into `seen`.
  test::writeScript(dir / "browser", "printf '%s' \"$1\" > '" + seen.string() + "'");
  setenv("BROWSER", (dir / "browser").c_str(), 1);
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("DISPLAY");
  // The address carries $(id), quotes and &, so any re-parsing by a shell would change what the
  // browser receives and fail the comparison below.
  const std::string address = "https://quenmora.example/keyboard?q=$(id)&x='y'";
  Outcome out = runStandin(STANDIN_OPEN, {address});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(test::readFile(seen), address);
}

TEST(Opener, RefusesOptionsAndUnknownForms) {
  const std::vector<std::vector<std::string>> calls = {
      {}, {"--help"}, {"-a", "x"}, {""}, {"-n"}, {"-n", "a", "b"}, {"x", "y"}};
  for (const auto& args : calls) EXPECT_EQ(runStandin(STANDIN_OPEN, args).status, 1) << args.size();
}

TEST(Opener, NewInstanceStartsTheBundlesExecutableAndReturns) {
  TempDir dir;
  const auto release = dir / "release";
  const auto ran = dir / "ran";
  // The instance ends only once the test lets it, so open cannot have waited.
  // It renames its answer into place so the test never reads it half written.
  test::writeScript(dir / "Tolvane.app/Contents/MacOS/Tolvane",
                    "while [ ! -e '" + release.string() + "' ]; do sleep 0.05; done; printf '%s' \"$#\" > '" +
                        ran.string() + ".part' && mv '" + ran.string() + ".part' '" + ran.string() + "'");
  // Bare, trailing-slash and ./ spellings of the same bundle must all reach the same executable.
  for (const std::string bundle : {"Tolvane.app", "Tolvane.app/", "./Tolvane.app"}) {
    // Clearing both files makes each round's script block again and keeps the previous answer from
    // ending the wait early.
    std::filesystem::remove(release);
    std::filesystem::remove(ran);
    Outcome out = runStandin(STANDIN_OPEN, {"-n", (dir / bundle).string()});
    // Status 0 arrives while the script is still blocked on `release`, which shows open did not
    // wait for it.
    EXPECT_EQ(out.status, 0) << bundle;
    test::writeFile(release, "");
    // Up to 600 polls of 50 ms, about 30 s, for the renamed answer.
    for (int i = 0; i < 600 && !std::filesystem::exists(ran); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // "0" is the script's $#, so the executable got no arguments.
    EXPECT_EQ(test::readFile(ran), "0") << bundle;
  }
}

TEST(Opener, NewInstanceOfSomethingElseFails) {
  TempDir dir;
  test::writeScript(dir / "Other/Contents/MacOS/Other", "exit 0");
  // A folder with the bundle layout but no .app name, and a .app path that does not exist, both
  // give status 1.
  EXPECT_EQ(runStandin(STANDIN_OPEN, {"-n", (dir / "Other").string()}).status, 1);
  EXPECT_EQ(runStandin(STANDIN_OPEN, {"-n", (dir / "Missing.app").string()}).status, 1);
}

}  // namespace
}  // namespace tolvane
