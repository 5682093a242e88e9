// NSApplication: the shared application, whose run loop is the X event loop.
#include "foundation_values.h"
#include "x11/event_loop.h"

namespace tolvane::standin::appkit {
namespace {

id sharedApplication(id cls, SEL) {
  static id shared = foundation::allocAs<objc_object>(cls, nullptr);
  return shared;
}

// There is no Dock here: every policy looks like an accessory's.
BOOL setActivationPolicy(id, SEL, long) { return true; }

// As AppKit's run loop does, each event is handled inside an autorelease pool
// of its own: what its handling autoreleased is freed once it is done.
void run(id, SEL) {
  x11::runEventLoop([](const std::function<void()>& handle) {
    void* pool = objc_autoreleasePoolPush();
    handle();
    objc_autoreleasePoolPop(pool);
  });
}

__attribute__((constructor)) void registerApplication() {
  defineClass("NSApplication", objc_getClass("NSObject"),
              {{"setActivationPolicy:", imp(setActivationPolicy)}, {"run", imp(run)}},
              {{"sharedApplication", imp(sharedApplication)}});
}

}  // namespace
}  // namespace tolvane::standin::appkit
