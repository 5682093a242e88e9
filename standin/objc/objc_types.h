// The runtime's value types and its six public entry points, as the program
// sees them through the loader.
#pragma once

#include "export.h"

#include <atomic>
#include <cstddef>

struct objc_class;
struct objc_object {
  objc_class* isa;
  // Its owners: one when made, one more for each retain, one fewer for each
  // release; the release of the last one deallocates it.
  std::atomic<long> owners{1};
};
struct objc_selector;

using Class = objc_class*;
using id = objc_object*;
using SEL = const objc_selector*;
using IMP = void (*)();
using BOOL = bool;

TOLVANE_STANDIN_API Class objc_getClass(const char* name);
TOLVANE_STANDIN_API SEL sel_registerName(const char* name);
TOLVANE_STANDIN_API id objc_msgSend(id self, SEL op, ...);
TOLVANE_STANDIN_API Class objc_allocateClassPair(Class superclass, const char* name, std::size_t extraBytes);
TOLVANE_STANDIN_API BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
TOLVANE_STANDIN_API void objc_registerClassPair(Class cls);

// Names and message sends for C++ callers inside the stand-ins.
namespace tolvane::standin {

inline SEL sel(const char* name) { return sel_registerName(name); }

// objc_msgSend cast to the method's own signature, as a compiler would call it.
template <class R, class... A>
R send(id receiver, SEL op, A... args) {
  using Fn = R (*)(id, SEL, A...);
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(objc_msgSend))(receiver, op, args...);
}

template <class R, class... A>
R send(id receiver, const char* selector, A... args) {
  return send<R, A...>(receiver, sel(selector), args...);
}

}  // namespace tolvane::standin
