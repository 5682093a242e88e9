/*
 * Tests the log. openLog appends to Library/Logs/Tolvane.log under HOME, or under the working
 * folder when HOME is unset. Each run starts with a line naming the pid and executable, and stderr
 * goes to the log. logf_ lines carry timePrefix's HH:MM:SS.mmm and a space. Tests that open the
 * log do so in a forked child, because openLog redirects that process's stderr. messages splits
 * the text and checks each line against kLine.
 */
#include "shell/log.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "support/child.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

using namespace std::chrono;
using test::readFile;
using test::runInChild;
using test::TempDir;

// Group 1 is the message after the time prefix.
const std::regex kLine(R"(\d\d:\d\d:\d\d\.\d\d\d (.*))");

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The messages of the log, each line checked for its time prefix.
std::vector<std::string> messages(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& line : lines(text)) {
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, kLine)) << line;
    // When a line does not match, m[1] is empty; the line is reported and checking continues.
    out.push_back(m[1]);
  }
  return out;
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", home.path().c_str(), 1);
    std::filesystem::create_directories(home / "Library/Logs");
  }
  std::filesystem::path logPath() const { return home / "Library/Logs/Tolvane.log"; }

  TempDir home;
};

TEST(TimePrefix, IsLocalClockTimeWithMillisecondsTruncated) {
  // UTC0 makes local time equal UTC, so the prefix reads the time since midnight directly.
  setenv("TZ", "UTC0", 1);
  tzset();
  struct Case {
    system_clock::duration sinceMidnight;
    const char* prefix;
  };
  // 5900 µs truncates to .005, not .006, and 999999 µs stays at .999 instead of rolling over to
  // the next second.
  const Case cases[] = {
      {hours(13) + minutes(7) + seconds(42) + microseconds(5900), "13:07:42.005 "},
      {hours(9) + minutes(5) + seconds(3) + milliseconds(7), "09:05:03.007 "},
      {hours(23) + minutes(59) + seconds(59) + microseconds(999999), "23:59:59.999 "},
      {seconds(0), "00:00:00.000 "},
  };
  const system_clock::time_point day = sys_days(year(2026) / 12 / 16);
  for (const Case& c : cases) EXPECT_EQ(timePrefix(day + c.sinceMidnight), c.prefix);

  // In POSIX TZ syntax, ICT-7 is seven hours ahead of UTC, so 02:00 UTC shows as 09:00.
  setenv("TZ", "ICT-7", 1);
  tzset();
  EXPECT_EQ(timePrefix(day + hours(2)), "09:00:00.000 ");
}

TEST_F(LogTest, StartsWithStartLineAndAppendsAcrossRuns) {
  test::writeFile(logPath(), "earlier run\n");
  for (int run = 0; run < 2; ++run) {
    int status = runInChild([run] {
      // This is logged before openLog, so it must not appear; the count of 5 lines below confirms
      // that.
      logf_("dropped before the log is open");
      openLog();
      logf_("run %d: %s=%d", run, "value", -5);
    });
    ASSERT_TRUE(WIFEXITED(status));
  }
  std::vector<std::string> all = lines(readFile(logPath()));
  // One earlier line, plus a start line and one message for each of the two runs.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0], "earlier run");
  // The earlier line has no time prefix, so it is cut off before the rest is checked.
  std::vector<std::string> rest = messages(readFile(logPath()).substr(all[0].size() + 1));
  // exe must end with shell_tests, the name of this test program.
  const std::regex start(R"(start pid=\d+ exe=\S*shell_tests)");
  EXPECT_TRUE(std::regex_match(rest[0], start)) << rest[0];
  EXPECT_EQ(rest[1], "run 0: value=-5");
  EXPECT_TRUE(std::regex_match(rest[2], start)) << rest[2];
  EXPECT_EQ(rest[3], "run 1: value=-5");
}

TEST_F(LogTest, WithoutHomeTheLogIsUnderTheWorkingFolder) {
  ASSERT_TRUE(WIFEXITED(runInChild([&] {
    unsetenv("HOME");
    if (chdir(home.path().c_str()) != 0) return;
    openLog();
  })));
  // The child's working folder is home, so the log lands at the same path; it holds only the start
  // line.
  EXPECT_EQ(lines(readFile(logPath())).size(), 1u);
}

TEST_F(LogTest, NewFileIsReadableByAll) {
  ASSERT_TRUE(WIFEXITED(runInChild([] {
    // Under umask 022 the new file must end up 0644.
    umask(022);
    openLog();
  })));
  struct stat info {};
  ASSERT_EQ(stat(logPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(LogTest, StandardErrorLandsInTheLog) {
  ASSERT_TRUE(WIFEXITED(runInChild([] {
    openLog();
    std::fputs("from a library\n", stderr);
    std::fflush(stderr);
  })));
  std::vector<std::string> all = lines(readFile(logPath()));
  ASSERT_EQ(all.size(), 2u);
  // Written straight to stderr, so this line has no time prefix.
  EXPECT_EQ(all[1], "from a library");
}

TEST_F(LogTest, MissingLogsFolderKeepsLoggingOffAndStandardErrorInPlace) {
  std::filesystem::remove_all(home / "Library");
  TempDir elsewhere;
  const auto stderrFile = elsewhere / "stderr";
  int status = runInChild([&] {
    // stderr points at a file of the test's own. With no Logs folder, openLog must leave stderr
    // there and must not create Library.
    int fd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDERR_FILENO);
    openLog();
    logf_("nowhere");
    std::fputs("still here\n", stderr);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(std::filesystem::exists(home / "Library"));
  EXPECT_EQ(readFile(stderrFile), "still here\n");
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 8;
  constexpr int kLines = 300;
  // Long lines, so that a line split by another thread's write would fail the body pattern.
  const std::string filler(300, 'x');
  ASSERT_TRUE(WIFEXITED(runInChild([&] {
    openLog();
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
      writers.emplace_back([&, t] {
        for (int i = 0; i < kLines; ++i) logf_("thread %d line %d %s", t, i, filler.c_str());
      });
    }
    for (std::thread& w : writers) w.join();
  })));
  std::vector<std::string> all = messages(readFile(logPath()));
  // One start line plus every line from every thread.
  ASSERT_EQ(all.size(), 1u + kThreads * kLines);
  std::set<std::string> seen;
  const std::regex body(R"(thread \d line \d+ x{300})");
  for (std::size_t i = 1; i < all.size(); ++i) {
    EXPECT_TRUE(std::regex_match(all[i], body)) << all[i];
    seen.insert(all[i]);
  }
  // The count of distinct lines shows none was lost or written twice.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace tolvane
