// Every stand-in class frees exactly the object its +alloc made. This program
// replaces the global operator new and delete for the whole process, the
// stand-in libraries included: each block records the size it was made with,
// and a sized delete of another size is counted. The padding after each block
// is zeroed, so a destructor that reads past a smaller object finds only null
// members instead of crashing before the count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "frameworks.h"

namespace {

constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kPadding = 256;

std::atomic<int> mismatchedFrees{0};

void* allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::calloc(1, kHeader + size + kPadding));
  if (block == nullptr) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof size);
  return block + kHeader;
}

void release(void* p, const std::size_t* expected) {
  if (p == nullptr) return;
  auto* block = static_cast<unsigned char*>(p) - kHeader;
  std::size_t made = 0;
  std::memcpy(&made, block, sizeof made);
  if (expected != nullptr && *expected != made) mismatchedFrees.fetch_add(1);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p, nullptr); }
void operator delete[](void* p) noexcept { release(p, nullptr); }
void operator delete(void* p, std::size_t size) noexcept { release(p, &size); }
void operator delete[](void* p, std::size_t size) noexcept { release(p, &size); }

namespace tolvane::test {
namespace {

TEST(StandinObjects, ReleaseFreesExactlyTheObjectAllocMade) {
  unsetenv("DISPLAY");  // a status item made here stays off any screen
  Frameworks& fw = frameworks();
  ASSERT_NE(fw.appKit, nullptr);
  ObjcClient& rt = fw.runtime;
  for (const char* name : {"NSObject", "NSString", "NSData", "NSNumber", "NSDictionary", "NSMenu", "NSMenuItem",
                           "NSPasteboard", "NSStatusItem", "NSStatusBarButton"}) {
    const int before = mismatchedFrees.load();
    Id obj = rt.send<Id>(rt.sendClass<Id>(name, "alloc"), "init");
    ASSERT_NE(obj, nullptr) << name;
    rt.send<void>(obj, "release");
    EXPECT_EQ(mismatchedFrees.load(), before) << name;
  }
}

}  // namespace
}  // namespace tolvane::test
