// The hot-key handler over stand-in functions of the test's own: it finds the
// row by the id the event carries and keeps every failure inside.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "shell/frameworks.h"
#include "shell/hotkeys.h"
#include "shell/log.h"
#include "support/child.h"
#include "support/temp_dir.h"

namespace tolvane {
namespace {

std::uint32_t pressedId = 0;

OSStatus fakeGetEventParameter(void*, std::uint32_t, std::uint32_t, std::uint32_t*, unsigned long size,
                               unsigned long*, void* out) {
  eventHotKeyID id{0x5456686B, pressedId};
  std::memcpy(out, &id, size < sizeof id ? size : sizeof id);
  return 0;
}

// The first thing a run of the selection replacement asks.
unsigned char failingTrustTest() { throw std::runtime_error("trust store unreadable"); }

class HotKeyHandler : public ::testing::Test {
 protected:
  // Presses the given ids one after the other in a child; the handler's log.
  std::string press(std::initializer_list<std::uint32_t> ids) {
    int status = test::runInChild([&] {
      setenv("HOME", home.path().c_str(), 1);
      openLog();
      sys.GetEventParameter = fakeGetEventParameter;
      sys.AXIsProcessTrusted = failingTrustTest;
      for (std::uint32_t id : ids) {
        pressedId = id;
        if (onHotKey(nullptr, nullptr, nullptr) != 0) _exit(2);
      }
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == test::kBodyReturned) << status;
    return test::readFile(home / "Library/Logs/Tolvane.log");
  }

  void SetUp() override { std::filesystem::create_directories(home / "Library/Logs"); }

  test::TempDir home;
};

TEST_F(HotKeyHandler, FailureInsideTheCycleIsLoggedAndTheNextPressStillRuns) {
  const std::string log = press({3, 3});
  const auto first = log.find(" hotkey id=3\n");
  ASSERT_NE(first, std::string::npos) << log;
  const auto panic = log.find(" hotkey panic: trust store unreadable\n", first);
  ASSERT_NE(panic, std::string::npos) << log;
  EXPECT_NE(log.find(" hotkey panic: trust store unreadable\n", log.find(" hotkey id=3\n", panic)), std::string::npos)
      << log;
}

TEST_F(HotKeyHandler, IdOfNoRowOnlyLogsTheId) {
  const std::string log = press({0, 9});
  EXPECT_NE(log.find(" hotkey id=0\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" hotkey id=9\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("panic"), std::string::npos) << log;
}

}  // namespace
}  // namespace tolvane
