// The Objective-C runtime stand-in seen through the loader, as the program
// sees it, with the message sends the tests need.
#pragma once

#include <cstddef>
#include <string>

#include "platform_library.h"

namespace tolvane::test {

using Class = void*;
using Id = void*;
using Sel = const void*;
using Imp = void (*)();

template <class F>
Imp imp(F* fn) {
  return reinterpret_cast<Imp>(fn);
}

struct ObjcClient {
  void* lib = openPlatformLibrary("/usr/lib/libobjc.A.dylib");
  Class (*getClass)(const char*) = platformFunction<Class(const char*)>(lib, "objc_getClass");
  Sel (*sel)(const char*) = platformFunction<Sel(const char*)>(lib, "sel_registerName");
  void (*msgSend)() = platformFunction<void()>(lib, "objc_msgSend");
  Class (*allocateClassPair)(Class, const char*, std::size_t) =
      platformFunction<Class(Class, const char*, std::size_t)>(lib, "objc_allocateClassPair");
  bool (*addMethod)(Class, Sel, Imp, const char*) =
      platformFunction<bool(Class, Sel, Imp, const char*)>(lib, "class_addMethod");
  void (*registerClassPair)(Class) = platformFunction<void(Class)>(lib, "objc_registerClassPair");
  void* (*poolPush)() = platformFunction<void*()>(lib, "objc_autoreleasePoolPush");
  void (*poolPop)(void*) = platformFunction<void(void*)>(lib, "objc_autoreleasePoolPop");

  template <class R, class... A>
  R send(Id receiver, const char* selector, A... args) {
    return reinterpret_cast<R (*)(Id, Sel, A...)>(msgSend)(receiver, sel(selector), args...);
  }

  // A class message, the class found by name.
  template <class R, class... A>
  R sendClass(const char* cls, const char* selector, A... args) {
    return send<R, A...>(getClass(cls), selector, args...);
  }

  // NSUTF8StringEncoding.
  static constexpr unsigned long kUTF8 = 4;

  // An autoreleased NSString of the whole UTF-8 text, as the program makes one.
  Id nsString(const std::string& text) {
    Id string = send<Id, const char*, unsigned long, unsigned long>(sendClass<Id>("NSString", "alloc"),
                                                                    "initWithBytes:length:encoding:", text.data(),
                                                                    text.size(), kUTF8);
    return send<Id>(string, "autorelease");
  }

  // The whole UTF-8 text of an NSString; empty for none.
  std::string text(Id string) {
    Id data = string ? send<Id, unsigned long>(string, "dataUsingEncoding:", kUTF8) : nullptr;
    if (!data) return "";
    return std::string(send<const char*>(data, "bytes"), send<unsigned long>(data, "length"));
  }
};

// One client per test process, like the program's one runtime.
inline ObjcClient& objc() {
  static ObjcClient client;
  return client;
}

}  // namespace tolvane::test
