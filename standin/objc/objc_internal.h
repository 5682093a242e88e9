// What the other stand-in libraries need from the runtime beyond the six
// public calls: class methods, and asking what an object is and answers.
#pragma once

#include "export.h"

#include <initializer_list>

#include "objc_types.h"

// The metaclass of `cls`, where its class methods live.
TOLVANE_STANDIN_API Class tolvane_standin_objc_metaclass(Class cls);

// The method `receiver` runs for `op`, walking superclasses; null when none.
TOLVANE_STANDIN_API IMP tolvane_standin_objc_lookup(id receiver, SEL op);

// True when `obj` is an instance of `cls` or of one of its subclasses.
TOLVANE_STANDIN_API BOOL tolvane_standin_objc_isKindOf(id obj, Class cls);

// The calling thread's autorelease pools, under the runtime's own names: push
// opens a pool and returns its token; pop releases every object autoreleased
// since that push, inner pools included. An object autoreleased with no pool
// open is kept for the life of the process, as one left in the outermost pool.
TOLVANE_STANDIN_API void* objc_autoreleasePoolPush();
TOLVANE_STANDIN_API void objc_autoreleasePoolPop(void* pool);
// Hands the caller's ownership of `obj` to the innermost pool; returns `obj`.
TOLVANE_STANDIN_API id objc_autorelease(id obj);

namespace tolvane::standin {

struct MethodDef {
  const char* selector;
  IMP imp;
};

template <class F>
IMP imp(F* fn) {
  return reinterpret_cast<IMP>(fn);
}

// Registers a class at load time; the functions take (self, _cmd, args...).
inline Class defineClass(const char* name, Class superclass, std::initializer_list<MethodDef> instanceMethods,
                         std::initializer_list<MethodDef> classMethods) {
  Class cls = objc_allocateClassPair(superclass, name, 0);
  for (const MethodDef& m : instanceMethods) class_addMethod(cls, sel(m.selector), m.imp, "");
  Class meta = tolvane_standin_objc_metaclass(cls);
  for (const MethodDef& m : classMethods) class_addMethod(meta, sel(m.selector), m.imp, "");
  objc_registerClassPair(cls);
  return cls;
}

}  // namespace tolvane::standin
