// NSApplication: the shared application, whose run loop is the X event loop.
#include "foundation_values.h"
#include "x11/event_loop.h"

namespace tolvane::standin::appkit {
namespace {

struct ApplicationObject : objc_object {
  long activationPolicy = 0;
};

id sharedApplication(id cls, SEL) {
  static id shared = foundation::allocAs<ApplicationObject>(cls, nullptr);
  return shared;
}

BOOL setActivationPolicy(id self, SEL, long policy) {
  static_cast<ApplicationObject*>(self)->activationPolicy = policy;
  return true;
}

void run(id, SEL) { x11::runEventLoop(); }

__attribute__((constructor)) void registerApplication() {
  defineClass("NSApplication", objc_getClass("NSObject"),
              {{"setActivationPolicy:", imp(setActivationPolicy)}, {"run", imp(run)}},
              {{"sharedApplication", imp(sharedApplication)}});
}

}  // namespace
}  // namespace tolvane::standin::appkit
