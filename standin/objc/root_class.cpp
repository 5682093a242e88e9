// NSObject, the root class: allocation and the do-nothing lifetime messages
// (objects are never freed here).
#include <cstdlib>

#include "objc_internal.h"

namespace tolvane::standin {
namespace {

id allocInstance(id self, SEL) {
  auto* obj = static_cast<id>(std::calloc(1, sizeof(objc_object)));
  obj->isa = reinterpret_cast<Class>(self);
  return obj;
}

id newInstance(id self, SEL) { return send<id>(send<id>(self, "alloc"), "init"); }

id returnSelf(id self, SEL) { return self; }

__attribute__((constructor)) void registerRootClass() {
  defineClass("NSObject", nullptr, {{"init", imp(returnSelf)}, {"retain", imp(returnSelf)}},
              {{"alloc", imp(allocInstance)}, {"new", imp(newInstance)}});
}

}  // namespace
}  // namespace tolvane::standin
