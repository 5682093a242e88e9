#include "shell/objc.h"

#include "shell/frameworks.h"
#include "shell/platform_path.h"

namespace tolvane {

namespace detail {
MsgSend msgSend = nullptr;
}  // namespace detail

namespace {

struct runtimeFunctions {
  Class (*objc_getClass)(const char* name);
  SEL (*sel_registerName)(const char* name);
  Class (*objc_allocateClassPair)(Class superclass, const char* name, std::size_t extraBytes);
  BOOL (*class_addMethod)(Class cls, SEL name, IMP imp, const char* types);
  void (*objc_registerClassPair)(Class cls);
};

runtimeFunctions rt{};

constexpr std::uint64_t kUTF8StringEncoding = 4;  // NSUTF8StringEncoding

}  // namespace

void openObjcRuntime() {
  void* lib = load(platformPath("/usr/lib/libobjc.A.dylib"));
  bindSymbol(lib, "objc_getClass", rt.objc_getClass);
  bindSymbol(lib, "sel_registerName", rt.sel_registerName);
  bindSymbol(lib, "objc_msgSend", detail::msgSend);
  bindSymbol(lib, "objc_allocateClassPair", rt.objc_allocateClassPair);
  bindSymbol(lib, "class_addMethod", rt.class_addMethod);
  bindSymbol(lib, "objc_registerClassPair", rt.objc_registerClassPair);
}

SEL sel(const char* name) { return rt.sel_registerName(name); }

Class objcClass(const char* name) { return rt.objc_getClass(name); }

Class allocateClassPair(Class superclass, const char* name) {
  return rt.objc_allocateClassPair(superclass, name, 0);
}

bool addMethod(Class cls, SEL name, IMP imp, const char* types) {
  return rt.class_addMethod(cls, name, imp, types) != NO;
}

void registerClassPair(Class cls) { rt.objc_registerClassPair(cls); }

id nsString(std::string_view s) {
  // The bytes go with their length, so a zero byte is a character like any
  // other. An object made by alloc and init is ours: it goes to the current
  // autorelease pool, to live as long as a convenience constructor's would.
  id string = send(send(objcClass("NSString"), "alloc"), "initWithBytes:length:encoding:",
                   static_cast<const void*>(s.data()), static_cast<std::uint64_t>(s.size()), kUTF8StringEncoding);
  return send(string, "autorelease");
}

std::string goString(id obj) {
  // The UTF-8 bytes with their length: a C string would end at a U+0000.
  id data = send(obj, "dataUsingEncoding:", kUTF8StringEncoding);
  if (data == nullptr) return {};
  const char* bytes = send<const char*>(data, "bytes");
  return bytes == nullptr ? std::string() : std::string(bytes, send<std::uint64_t>(data, "length"));
}

}  // namespace tolvane
