// NSObject, the root class: allocation and reference counting. A class whose
// instances are larger C++ objects brings its own +alloc and -dealloc.
#include "objc_internal.h"

namespace tolvane::standin {
namespace {

id allocInstance(id self, SEL) {
  auto* obj = new objc_object{};
  obj->isa = reinterpret_cast<Class>(self);
  return obj;
}

id newInstance(id self, SEL) { return send<id>(send<id>(self, "alloc"), "init"); }

id returnSelf(id self, SEL) { return self; }

id retain(id self, SEL) {
  self->owners.fetch_add(1);
  return self;
}

void release(id self, SEL) {
  if (self->owners.fetch_sub(1) == 1) send<void>(self, "dealloc");
}

id autorelease(id self, SEL) { return objc_autorelease(self); }

void dealloc(id self, SEL) { delete self; }

// Classes are never freed: their lifetime messages do nothing.
void keep(id, SEL) {}

__attribute__((constructor)) void registerRootClass() {
  defineClass("NSObject", nullptr,
              {{"init", imp(returnSelf)},
               {"retain", imp(retain)},
               {"release", imp(release)},
               {"autorelease", imp(autorelease)},
               {"dealloc", imp(dealloc)}},
              {{"alloc", imp(allocInstance)},
               {"new", imp(newInstance)},
               {"retain", imp(returnSelf)},
               {"release", imp(keep)},
               {"autorelease", imp(returnSelf)}});
}

}  // namespace
}  // namespace tolvane::standin
