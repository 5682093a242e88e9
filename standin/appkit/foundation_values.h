// Foundation's value objects (NSString, NSData, NSNumber, NSDictionary) as C++
// layouts, so that ApplicationServices can read the options it is given.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objc/objc_internal.h"

namespace tolvane::standin::foundation {

// NSUTF8StringEncoding, the one encoding the stand-in converts.
inline constexpr unsigned long kUTF8Encoding = 4;

// Always valid UTF-8, as an NSString always holds characters.
struct StringObject : objc_object {
  std::string utf8;
};

struct DataObject : objc_object {
  std::string bytes;
};

struct NumberObject : objc_object {
  long long value;
};

// Owns its keys and values.
struct DictionaryObject : objc_object {
  std::vector<std::pair<id, id>> entries;  // key, value
  ~DictionaryObject();
};

// The text of an NSString; null for anything else.
inline const std::string* stringValue(id obj) {
  if (!tolvane_standin_objc_isKindOf(obj, objc_getClass("NSString"))) return nullptr;
  return &static_cast<StringObject*>(obj)->utf8;
}

// The value of an NSNumber; 0 for anything else.
inline long long numberValue(id obj) {
  if (!tolvane_standin_objc_isKindOf(obj, objc_getClass("NSNumber"))) return 0;
  return static_cast<NumberObject*>(obj)->value;
}

// The value an NSDictionary holds under a string key; null when none.
inline id dictionaryValue(id dict, std::string_view key) {
  if (!tolvane_standin_objc_isKindOf(dict, objc_getClass("NSDictionary"))) return nullptr;
  for (const auto& [k, v] : static_cast<DictionaryObject*>(dict)->entries) {
    const std::string* text = stringValue(k);
    if (text && *text == key) return v;
  }
  return nullptr;
}

// +alloc and -dealloc for a class whose instances are the C++ object T.
template <class T>
id allocAs(id cls, SEL) {
  T* obj = new T{};
  obj->isa = reinterpret_cast<Class>(cls);
  return obj;
}

template <class T>
void deallocAs(id self, SEL) {
  delete static_cast<T*>(self);
}

// A new T of the class named `name` owned by the current autorelease pool, as
// convenience constructors and getters answer.
template <class T>
T* makeAutoreleased(const char* name) {
  return static_cast<T*>(objc_autorelease(allocAs<T>(reinterpret_cast<id>(objc_getClass(name)), nullptr)));
}

// A new autoreleased NSString of `bytes`, or null when they are not UTF-8.
id autoreleasedString(std::string bytes);

}  // namespace tolvane::standin::foundation
