#include "shell/permission.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "i18n/catalogue.h"
#include "shell/dialogs.h"
#include "shell/frameworks.h"
#include "shell/instance.h"
#include "shell/log.h"
#include "shell/platform_path.h"
#include "shell/proc_info.h"
#include "shell/process.h"

namespace tolvane {

namespace {

using namespace std::chrono_literals;

constexpr int kWatchTests = 600;
constexpr auto kWatchInterval = 2s;
constexpr auto kBeforeExit = 300ms;

// True exactly while a permission dialog task exists.
std::atomic<bool> asking{false};

void permissionDialog() {
  const std::string answer = osascript(T(
      "button returned of (display dialog \"Tolvane ต้องได้รับอนุญาตก่อนใช้งาน (ครั้งเดียว)\\n\\n"
      "เปิด System Settings › Privacy & Security › Accessibility (บาง macOS ชื่อ Device Control and Data "
      "Access) แล้วเปิดสวิตช์ Tolvane\\n\\nเปิดสวิตช์แล้ว กด รีสตาร์ต Tolvane\" with title \"Tolvane\" "
      "buttons {\"เปิด System Settings\", \"รีสตาร์ต Tolvane\"} default button 2)"));
  if (answer == T("เปิด System Settings")) {
    runForOutput(platformPath("/usr/bin/open"), {kAccessibilitySettings});
  } else if (answer == T("รีสตาร์ต Tolvane")) {
    relaunch();
  }
}

}  // namespace

void askPermission() {
  if (asking.exchange(true)) return;
  try {
    std::thread([] {
      try {
        permissionDialog();
      } catch (...) {
        // Nothing to show: the next refused shortcut asks again.
      }
      asking.store(false);
    }).detach();
  } catch (...) {
    // No task was started, so none will lower the flag.
    asking.store(false);
    throw;
  }
}

void watchPermission() {
  std::thread([] {
    for (int test = 0; test < kWatchTests; ++test) {
      std::this_thread::sleep_for(kWatchInterval);
      if (sys.AXIsProcessTrusted()) {
        logf_("permission granted while running");
        notify(T("Tolvane ได้รับอนุญาตแล้ว พร้อมใช้งาน"));
        return;
      }
    }
  }).detach();
}

void relaunch() {
  logf_("relaunch");
  removePidFile();
  startDetached(platformPath("/usr/bin/open"), {"-n", bundlePath()});
  std::this_thread::sleep_for(kBeforeExit);
  exitProcess(0);
}

std::string bundlePath() {
  namespace fs = std::filesystem;
  const auto bundleOf = [](const std::string& executable) {
    return fs::path(executable).lexically_normal().parent_path().parent_path().parent_path();
  };
  // As started, links and all, when that path lies in a bundle: "open" must
  // launch the bundle the user chose. Started through a link to the
  // executable from elsewhere (~/bin/tolvane), the bundle is where it leads.
  fs::path bundle = bundleOf(launchPath());
  std::error_code ignored;
  if (!bundle.filename().string().ends_with(".app") || !fs::is_directory(bundle, ignored)) {
    bundle = bundleOf(resolvedLaunchPath());
  }
  return bundle.empty() ? "." : bundle.string();
}

}  // namespace tolvane
