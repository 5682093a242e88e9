/*
 * Tests checkRunning, the single-instance guard. It reads the pid file under HOME, TMPDIR or /tmp.
 * When that pid is a running instance of the same program, it shows a dialog, exits 0, and on the
 * exact answer "Quit Tolvane" first sends SIGTERM and removes the file; otherwise it writes its
 * own pid and returns. Instances are this test program started in the modes main.cpp handles, and
 * the dialog runner is a shell script under a per-test platform root that records the script and
 * prints a chosen answer. Every started pid is kept in started and killed in TearDown.
 */
#include "shell/instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "instance_helper.h"
#include "shell/platform_root_for_tests.h"
#include "shell/proc_info.h"
#include "support/child.h"
#include "support/temp_dir.h"

extern char** environ;

namespace tolvane {

// An empty program means this test program's own executable. The current environ is passed on, so
// HOME and the root variable set in SetUp reach the instance; -1 means posix_spawn failed.
pid_t test::startInstance(const char* mode, std::string program) {
  if (program.empty()) program = executablePath(getpid());
  char* argv[] = {program.data(), const_cast<char*>(mode), nullptr};
  pid_t pid = -1;
  return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

namespace {

using test::readFile;
using test::runInChild;
using test::TempDir;
using test::writeFile;

// The exact script of the "already running" dialog, compared byte for byte with what the runner
// recorded.
constexpr const char* kEnglishRunningDialog =
    R"(button returned of (display dialog "Tolvane is already running.\n\nDo you want to quit Tolvane?" with title "Tolvane" buttons {"Cancel", "Quit Tolvane"} default button 2))";

struct EnvCase {
  const char* home;
  const char* tmpdir;
  const char* path;
};

// Each row sets or unsets HOME and TMPDIR. An empty value counts as unset, and the result is
// normalized: doubled slashes, ".", ".." and trailing slashes are gone.
TEST(PidFile, FollowsHomeThenTmpdirThenTmp) {
  const EnvCase cases[] = {
      {"/home/ann", "/var/t", "/home/ann/Library/Caches/Tolvane.pid"},
      {"/home//ann/./x/../", nullptr, "/home/ann/Library/Caches/Tolvane.pid"},
      {nullptr, "/var/t/", "/var/t/Tolvane.pid"},
      {"", "/var//t/./", "/var/t/Tolvane.pid"},
      {nullptr, nullptr, "/tmp/Tolvane.pid"},
      {"", "", "/tmp/Tolvane.pid"},
  };
  for (const EnvCase& c : cases) {
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    c.tmpdir ? setenv("TMPDIR", c.tmpdir, 1) : unsetenv("TMPDIR");
    EXPECT_EQ(pidFile(), c.path) << (c.home ? c.home : "(unset)") << " " << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

// WNOHANG gives 0 only while the child has not ended. This works only for children of this
// process, and a child that has ended is reaped by the call.
bool alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

// Whether the process has a handler for SIGUSR1.
bool catchesUsr1(pid_t pid) {
  // Linux lists caught signals as a hex mask after SigCgt:, with bit n-1 standing for signal n.
  // The test uses it to know when an instance has installed its SIGUSR1 handler.
  const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
  const auto at = status.find("SigCgt:");
  return at != std::string::npos &&
         (std::stoull(status.substr(at + 7), nullptr, 16) >> (SIGUSR1 - 1) & 1) != 0;
}

// Kills and then reaps, so no zombie pid is left that a later check could still find.
void stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

class CheckRunningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatformRootForTests(root.path().string());
    // The root also goes through the environment, because spawned instances in starting mode read
    // it from there.
    setenv(test::kRootVariable, root.path().c_str(), 1);
    setenv("HOME", home.path().c_str(), 1);
    // The pid file lives in this folder; without it the guard runs unguarded, as the fallback test
    // shows.
    std::filesystem::create_directories(home / "Library/Caches");
  }
  void TearDown() override {
    for (pid_t pid : started) stop(pid);
  }

  pid_t start(const char* mode, const std::string& program = {}) {
    pid_t pid = test::startInstance(mode, program);
    EXPECT_GT(pid, 0);
    started.push_back(pid);
    return pid;
  }
  // A script runner that records the script and answers `answer`.
  void answerDialog(const std::string& answer) {
    test::writeScript(root / "usr/bin/osascript",
                      "printf '%s' \"$2\" > '" + (root / "script").string() + "'; echo '" + answer + "'");
  }
  // The wait status of a started instance once it has ended, or -1 when it
  // still runs after a generous while.
  int waitEnd(pid_t pid) {
    // 1200 polls of 50 ms come to about a minute. A reaped pid is removed from started so TearDown
    // never kills a pid that may have been reused.
    for (int i = 0; i < 1200; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(started, pid);
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }
  // Runs `body` in a forked child that the test waits for with waitEnd.
  pid_t startInChild(const std::function<void()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
      body();
      // _exit skips the child's copy of gtest teardown. kBodyReturned marks that body returned
      // instead of ending the process itself.
      _exit(test::kBodyReturned);
    }
    started.push_back(pid);
    return pid;
  }
  std::string shownScript() const { return readFile(root / "script"); }
  std::string pidContent() const { return readFile(pidPath()); }
  std::filesystem::path pidPath() const { return home / "Library/Caches/Tolvane.pid"; }

  // Runs checkRunning in a child; returns its wait status and pid.
  std::pair<int, pid_t> check() {
    const auto childPid = root / "child.pid";
    // The child records its pid first, so the test can compare the pid file with the pid
    // checkRunning should have written.
    int status = runInChild([&] {
      writeFile(childPid, std::to_string(getpid()));
      checkRunning();
    });
    return {status, static_cast<pid_t>(std::stoi(readFile(childPid)))};
  }

  TempDir root;
  TempDir home;
  std::vector<pid_t> started;
};

TEST_F(CheckRunningTest, NoFileRegistersTheOwnPid) {
  answerDialog("Quit Tolvane");
  auto [status, pid] = check();
  // Exiting with kBodyReturned means checkRunning returned, the case where no other instance runs.
  EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned);
  EXPECT_EQ(pidContent(), std::to_string(pid));
  EXPECT_EQ(shownScript(), "");
}

TEST_F(CheckRunningTest, StoredPidThatIsNoRunningInstanceIsOverwritten) {
  answerDialog("Quit Tolvane");
  // other is alive, but the contents name it only negated; a parser that dropped the sign would
  // ask about it.
  pid_t other = start(test::kIdleInstance);  // never asked about: not in the file
  pid_t stranger = start(test::kIdleInstance);
  stop(stranger);
  // stranger is already reaped, so TearDown must not kill its pid again.
  started.pop_back();
  pid_t sleeper = -1;
  {
    char sleep[] = "/bin/sleep";
    char forever[] = "600";
    char* argv[] = {sleep, forever, nullptr};
    ASSERT_EQ(posix_spawn(&sleeper, sleep, nullptr, nullptr, argv, environ), 0);
    started.push_back(sleeper);
  }
  // None of these names a running instance: malformed text, out-of-range numbers, a dead pid, or a
  // live process of another program. Each must be overwritten with the child's pid, with no dialog
  // shown.
  const std::string contents[] = {
      "not a number",
      "0",
      "-5",
      std::to_string(-static_cast<long long>(other)),
      std::to_string(stranger),  // a dead process
      std::to_string(sleeper),   // a live process of another program
      "4294967297",              // wraps to pid 1 as a 32-bit value
      "99999999999999999999",    // beyond 64 bits
      "12 34",
      "",
  };
  for (const std::string& content : contents) {
    writeFile(pidPath(), content);
    auto [status, pid] = check();
    EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned) << content;
    EXPECT_EQ(pidContent(), std::to_string(pid)) << content;
  }
  EXPECT_EQ(shownScript(), "");
  EXPECT_TRUE(alive(sleeper));
  EXPECT_TRUE(alive(other));
}

TEST_F(CheckRunningTest, OwnPidIsWrittenAgain) {
  answerDialog("Quit Tolvane");
  const auto childPid = root / "child.pid";
  int status = runInChild([&] {
    // The file already holds the child's own pid with blanks around it. checkRunning must not
    // count itself as the running instance, and so returns.
    writeFile(pidPath(), " " + std::to_string(getpid()) + "\n");
    checkRunning();
    writeFile(childPid, std::to_string(getpid()));
  });
  EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned);
  EXPECT_EQ(pidContent(), readFile(childPid));
  EXPECT_EQ(shownScript(), "");
}

TEST_F(CheckRunningTest, QuitAnswerTerminatesTheRunningInstanceAndRemovesTheFile) {
  answerDialog("Quit Tolvane");
  pid_t first = start(test::kIdleInstance);
  writeFile(pidPath(), " " + std::to_string(first) + "\n");
  auto [status, pid] = check();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(shownScript(), kEnglishRunningDialog);
  int firstStatus = waitEnd(first);
  // The first instance is ended by SIGTERM, not SIGKILL.
  EXPECT_TRUE(WIFSIGNALED(firstStatus) && WTERMSIG(firstStatus) == SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(pidPath()));
}

TEST_F(CheckRunningTest, AnyOtherAnswerLeavesTheRunningInstanceAlone) {
  pid_t first = start(test::kIdleInstance);
  const std::string stored = std::to_string(first);
  // Only the exact answer quits. Other case, doubled spaces or an empty answer leave the instance
  // and the file alone, and the process still exits 0.
  for (const char* answer : {"Cancel", "quit tolvane", "Quit  Tolvane", ""}) {
    answerDialog(answer);
    writeFile(pidPath(), stored);
    auto [status, pid] = check();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << answer;
    EXPECT_TRUE(alive(first)) << answer;
    EXPECT_EQ(pidContent(), stored) << answer;
  }
  // With no runner, the dialog gives no answer, and the outcome is the same as any other non-quit
  // answer.
  std::filesystem::remove(root / "usr/bin/osascript");
  auto [status, pid] = check();
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(alive(first));
}

TEST_F(CheckRunningTest, LinkAtThePathIsNeitherReadNorWrittenThrough) {
  answerDialog("Cancel");
  pid_t first = start(test::kIdleInstance);
  const auto target = home / "target";
  // A link planted by someone else: to a file of theirs, to a file naming a
  // running instance, and to no file yet.
  const std::optional<std::string> targets[] = {"not a pid", std::to_string(first), std::nullopt};
  for (const auto& content : targets) {
    SCOPED_TRACE(content.value_or("(no file)"));
    std::filesystem::remove(target);
    if (content) writeFile(target, *content);
    std::filesystem::create_symlink(target, pidPath());

    auto [status, pid] = check();
    EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned);
    // The guard leaves the link in place, writes nothing through it, and returns as if no instance
    // ran, even when the target names a running one.
    EXPECT_TRUE(std::filesystem::is_symlink(pidPath()));
    // removePidFile deletes the link itself; shifting by 8 builds the wait status of a normal exit
    // with that code.
    EXPECT_EQ(runInChild(removePidFile), test::kBodyReturned << 8);
    EXPECT_FALSE(std::filesystem::is_symlink(pidPath()));
    ASSERT_EQ(std::filesystem::exists(target), content.has_value());
    if (content) EXPECT_EQ(readFile(target), *content);
  }
  EXPECT_EQ(shownScript(), "");
  EXPECT_TRUE(alive(first));
}

TEST_F(CheckRunningTest, ReadsNoMoreThanAPidFileCanHold) {
  answerDialog("Cancel");
  pid_t first = start(test::kIdleInstance);
  // A running instance's pid, in a file far longer than any pid needs.
  writeFile(pidPath(), std::to_string(first) + std::string(5000, ' '));
  auto [status, pid] = check();
  EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned);
  EXPECT_EQ(pidContent(), std::to_string(pid));
  EXPECT_EQ(shownScript(), "");

  // A sparse file of 8 GB, read under a memory limit far below that.
  std::filesystem::resize_file(pidPath(), 8ULL << 30);
  status = runInChild([] {
    const rlimit limit{1ULL << 30, 1ULL << 30};
    setrlimit(RLIMIT_AS, &limit);
    checkRunning();
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == test::kBodyReturned);
  EXPECT_LT(std::filesystem::file_size(pidPath()), 16u);
}

TEST_F(CheckRunningTest, ALockHeldByAnotherProcessHoldsUpNeitherStartNorRemoval) {
  // The test itself holds an exclusive flock on the pid file. Neither the start nor the removal
  // may block on it.
  const int held = open(pidPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  pid_t first = start(test::kStartingInstance);
  // At most 600 × 50 ms, about 30 seconds.
  for (int i = 0; i < 600 && pidContent() != std::to_string(first); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(pidContent(), std::to_string(first)) << "the start waited for the lock";

  int removal = waitEnd(startInChild(removePidFile));
  EXPECT_EQ(removal, test::kBodyReturned << 8) << "the removal waited for the lock";
  EXPECT_FALSE(std::filesystem::exists(pidPath()));
  close(held);
}

TEST_F(CheckRunningTest, QuitAnswerSignalsOnlyAnInstanceThatStillRuns) {
  pid_t first = start(test::kInstanceBecomingOther);
  const std::string stored = std::to_string(first);
  // While the dialog is up, the process behind the stored pid turns into
  // another program.
  test::writeScript(root / "usr/bin/osascript",
                    "kill -USR1 " + stored + "; for i in $(seq 1000); do grep -q '^sleep$' /proc/" +
                        stored + "/comm && break; sleep 0.01; done; echo 'Quit Tolvane'");
  // The guard waits until the handler is installed; before that, SIGUSR1 would simply kill the
  // instance.
  for (int i = 0; i < 600 && !catchesUsr1(first); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(catchesUsr1(first));
  writeFile(pidPath(), stored);
  auto [status, pid] = check();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readFile("/proc/" + stored + "/comm"), "sleep\n");
  EXPECT_TRUE(alive(first));
}

TEST_F(CheckRunningTest, InstanceWhoseProgramWasReplacedOnDiskStillCounts) {
  answerDialog("Cancel");
  const auto program = root / "Tolvane";
  std::filesystem::copy_file(executablePath(getpid()), program);
  pid_t first = start(test::kStartingInstance, program);
  for (int i = 0; i < 600 && pidContent() != std::to_string(first); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(pidContent(), std::to_string(first));

  // An update puts a new file where the running program came from.
  std::filesystem::remove(program);
  std::filesystem::copy_file(executablePath(getpid()), program);
  pid_t second = start(test::kStartingInstance, program);
  int status = waitEnd(second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second start kept running";
  EXPECT_EQ(shownScript(), kEnglishRunningDialog);
  EXPECT_TRUE(alive(first));
}

TEST_F(CheckRunningTest, FallsBackToTmpdirAndRunsUnguardedWithoutACacheFolder) {
  TempDir tmp;
  answerDialog("Quit Tolvane");
  int status = runInChild([&] {
    // Without HOME, the pid file goes straight under TMPDIR.
    unsetenv("HOME");
    setenv("TMPDIR", tmp.path().c_str(), 1);
    checkRunning();
    writeFile(tmp / "child.pid", std::to_string(getpid()));
  });
  EXPECT_EQ(WEXITSTATUS(status), test::kBodyReturned);
  EXPECT_EQ(readFile(tmp / "Tolvane.pid"), readFile(tmp / "child.pid"));

  // With HOME set but no Library folder, the guard returns without creating one.
  std::filesystem::remove_all(home / "Library");
  auto [unguarded, pid] = check();
  EXPECT_EQ(WEXITSTATUS(unguarded), test::kBodyReturned);
  EXPECT_FALSE(std::filesystem::exists(home / "Library"));
}

TEST_F(CheckRunningTest, OfInstancesStartedTogetherExactlyOneKeepsRunning) {
  answerDialog("Cancel");
  constexpr int kStarts = 6;
  std::vector<pid_t> starts;
  // Six instances race each other: five must exit 0 after finding another, and the one left
  // running is the pid in the file.
  for (int i = 0; i < kStarts; ++i) starts.push_back(start(test::kStartingInstance));
  int ended = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The loop stops once five have ended, or after 60 seconds.
  while (ended < kStarts - 1 && std::chrono::steady_clock::now() < deadline) {
    for (pid_t pid : starts) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ++ended;
        std::erase(started, pid);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(ended, kStarts - 1);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(pidContent(), std::to_string(started[0]));
}

}  // namespace
}  // namespace tolvane
