// Trust on a server with XTEST, withheld and granted through the permission
// store while the process runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <future>

#include "frameworks.h"
#include "support/temp_dir.h"

namespace tolvane::test {
namespace {

TEST(Accessibility, TrustFollowsThePermissionStoreAtEachCall) {
  Frameworks& fw = frameworks();
  TempDir home;
  setenv("HOME", home.path().c_str(), 1);
  std::filesystem::path store = home / "Library/Application Support/TolvaneStandin/accessibility";
  auto write = [&](const char* value) { writeFile(store, value); };

  EXPECT_TRUE(fw.AXIsProcessTrusted()) << "no store: trusted, the server has XTEST";
  write("0\n");
  EXPECT_FALSE(fw.AXIsProcessTrusted());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(fw.AXIsProcessTrustedWithOptions(fw.promptOptions(true)));
  EXPECT_NE(testing::internal::GetCapturedStderr().find(store.string()), std::string::npos)
      << "the prompt line says where access is granted";

  write("1\n");
  // The permission watcher asks from a background thread.
  EXPECT_TRUE(std::async(std::launch::async, [&] { return fw.AXIsProcessTrusted(); }).get());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(fw.AXIsProcessTrustedWithOptions(fw.promptOptions(true)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no prompt when trusted";
}

}  // namespace
}  // namespace tolvane::test
