// Autorelease pools: one stack of objects per thread, and a pool is the part
// of it above the depth at its push.
#include <cstdint>
#include <vector>

#include "objc_internal.h"

namespace {

thread_local std::vector<id> autoreleased;

}  // namespace

TOLVANE_STANDIN_API void* objc_autoreleasePoolPush() {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(autoreleased.size()));
}

TOLVANE_STANDIN_API void objc_autoreleasePoolPop(void* pool) {
  const auto depth = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pool));
  // A release may deallocate an object that autoreleases others: the loop
  // takes those too.
  while (autoreleased.size() > depth) {
    id obj = autoreleased.back();
    autoreleased.pop_back();
    tolvane::standin::send<void>(obj, "release");
  }
}

TOLVANE_STANDIN_API id objc_autorelease(id obj) {
  if (obj) autoreleased.push_back(obj);
  return obj;
}
