// AppKit and Foundation through the Objective-C runtime: classes and
// selectors looked up by name at the moment of use, and message sends made
// through objc_msgSend cast to the exact C type of each method.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolvane {

using id = void*;
using SEL = void*;
using Class = void*;
using IMP = void (*)();
using BOOL = signed char;
inline constexpr BOOL YES = 1;
inline constexpr BOOL NO = 0;

// Opens the runtime library and binds its functions; runs before the
// start-up sequence. A missing function throws with the loader's message.
void openObjcRuntime();

SEL sel(const char* name);

// Null when the runtime knows no class of that name.
Class objcClass(const char* name);

// The three calls that register one class at run time.
Class allocateClassPair(Class superclass, const char* name);
bool addMethod(Class cls, SEL name, IMP imp, const char* types);
void registerClassPair(Class cls);

namespace detail {
using MsgSend = void (*)();
extern MsgSend msgSend;
}  // namespace detail

// What a message may carry: objects, selectors and C strings as pointers,
// integers as 64 bits (NSInteger, NSUInteger), booleans as YES/NO, and doubles.
template <class T>
concept MessageArgument = std::is_pointer_v<T> || std::same_as<T, std::int64_t> ||
                          std::same_as<T, std::uint64_t> || std::same_as<T, BOOL> || std::same_as<T, double>;

// Sends `selector` to `receiver`; a null receiver answers zero.
template <class R = id, MessageArgument... A>
R send(id receiver, const char* selector, A... args) {
  auto typed = reinterpret_cast<R (*)(id, SEL, A...)>(detail::msgSend);
  return typed(receiver, sel(selector), args...);
}

// Four characters packed big-endian, the first in the most significant byte.
constexpr std::uint32_t fourCC(std::string_view s) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[3]));
}

// A new NSString of the whole UTF-8 text `s`, zero bytes included, owned by the
// current autorelease pool; null when `s` is not UTF-8.
id nsString(std::string_view s);

// The whole UTF-8 text of an NSString, zero bytes included; empty for a null
// object or one without a UTF-8 form.
std::string goString(id obj);

}  // namespace tolvane
