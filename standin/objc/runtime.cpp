// Classes, metaclasses, selectors and method lookup.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "objc_internal.h"

struct objc_class {
  Class isa;  // the metaclass; for a metaclass, the root metaclass
  Class superclass;
  std::string name;
  bool meta;
  std::unordered_map<SEL, IMP> methods;
};

namespace tolvane::standin {
namespace {

// One lock guards every class and its method table: classes are added at
// start-up and looked up on every message.
std::shared_mutex& classLock() {
  static auto* lock = new std::shared_mutex;
  return *lock;
}
std::unordered_map<std::string, Class>& classesByName() {
  static auto* table = new std::unordered_map<std::string, Class>;
  return *table;
}
// Names taken by classes allocated but not registered yet.
std::unordered_set<std::string>& pendingNames() {
  static auto* names = new std::unordered_set<std::string>;
  return *names;
}

IMP findMethod(Class cls, SEL op) {
  for (; cls; cls = cls->superclass) {
    auto found = cls->methods.find(op);
    if (found != cls->methods.end()) return found->second;
  }
  return nullptr;
}

}  // namespace
}  // namespace tolvane::standin

using namespace tolvane::standin;

TOLVANE_STANDIN_API SEL sel_registerName(const char* name) {
  // A selector is the address of its one interned name.
  static std::mutex lock;
  static auto* names = new std::unordered_set<std::string>;
  if (!name) return nullptr;
  std::lock_guard guard(lock);
  return reinterpret_cast<SEL>(names->emplace(name).first->c_str());
}

TOLVANE_STANDIN_API Class objc_getClass(const char* name) {
  if (!name) return nullptr;
  std::shared_lock guard(classLock());
  auto found = classesByName().find(name);
  return found == classesByName().end() ? nullptr : found->second;
}

TOLVANE_STANDIN_API Class objc_allocateClassPair(Class superclass, const char* name, std::size_t) {
  if (!name) return nullptr;
  std::unique_lock guard(classLock());
  if (classesByName().contains(name) || !pendingNames().insert(name).second) return nullptr;
  auto* meta = new objc_class{nullptr, nullptr, name, true, {}};
  auto* cls = new objc_class{meta, superclass, name, false, {}};
  if (superclass) {
    meta->isa = superclass->isa->isa;
    meta->superclass = superclass->isa;
  } else {
    // A root class: its metaclass is its own isa and inherits the root's
    // instance methods, so classes answer them too.
    meta->isa = meta;
    meta->superclass = cls;
  }
  return cls;
}

TOLVANE_STANDIN_API BOOL class_addMethod(Class cls, SEL name, IMP imp, const char*) {
  if (!cls || !name || !imp) return false;
  std::unique_lock guard(classLock());
  return cls->methods.emplace(name, imp).second;
}

TOLVANE_STANDIN_API void objc_registerClassPair(Class cls) {
  if (!cls || cls->meta) return;
  std::unique_lock guard(classLock());
  if (pendingNames().erase(cls->name)) classesByName().emplace(cls->name, cls);
}

TOLVANE_STANDIN_API Class tolvane_standin_objc_metaclass(Class cls) { return cls ? cls->isa : nullptr; }

TOLVANE_STANDIN_API IMP tolvane_standin_objc_lookup(id receiver, SEL op) {
  if (!receiver || !op) return nullptr;
  std::shared_lock guard(classLock());
  return findMethod(receiver->isa, op);
}

TOLVANE_STANDIN_API BOOL tolvane_standin_objc_isKindOf(id obj, Class cls) {
  if (!obj) return false;
  std::shared_lock guard(classLock());
  for (Class c = obj->isa; c; c = c->superclass)
    if (c == cls) return true;
  return false;
}

// Called by objc_msgSend for a receiver that is not nil. A message nobody
// answers is a programming fault, reported as the platform does and fatal.
extern "C" __attribute__((visibility("hidden"))) IMP tolvane_standin_objc_dispatch(id receiver, SEL op) {
  if (IMP found = tolvane_standin_objc_lookup(receiver, op)) return found;
  std::fprintf(stderr, "%c[%s %s]: unrecognized selector sent to %s %p\n", receiver->isa->meta ? '+' : '-',
               receiver->isa->name.c_str(), reinterpret_cast<const char*>(op),
               receiver->isa->meta ? "class" : "instance", static_cast<void*>(receiver));
  std::abort();
}
