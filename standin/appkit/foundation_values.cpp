// NSString, NSNumber and NSDictionary: exactly the messages the program sends.
// Objects are never freed; the program never releases them.
#include "foundation_values.h"

namespace tolvane::standin::foundation {
namespace {

id stringWithUTF8String(id cls, SEL, const char* bytes) {
  if (!bytes) return nullptr;
  auto* obj = static_cast<StringObject*>(allocAs<StringObject>(cls, nullptr));
  obj->utf8 = bytes;
  return obj;
}

const char* utf8String(id self, SEL) { return static_cast<StringObject*>(self)->utf8.c_str(); }

id numberWithBool(id cls, SEL, BOOL value) {
  auto* obj = static_cast<NumberObject*>(allocAs<NumberObject>(cls, nullptr));
  obj->value = value ? 1 : 0;
  return obj;
}

id dictionaryWithObjectForKey(id cls, SEL, id object, id key) {
  auto* obj = static_cast<DictionaryObject*>(allocAs<DictionaryObject>(cls, nullptr));
  obj->entries.emplace_back(key, object);
  return obj;
}

__attribute__((constructor)) void registerFoundationValues() {
  Class root = objc_getClass("NSObject");
  defineClass("NSString", root, {{"UTF8String", imp(utf8String)}},
              {{"alloc", imp(allocAs<StringObject>)}, {"stringWithUTF8String:", imp(stringWithUTF8String)}});
  defineClass("NSNumber", root, {},
              {{"alloc", imp(allocAs<NumberObject>)}, {"numberWithBool:", imp(numberWithBool)}});
  defineClass("NSDictionary", root, {},
              {{"alloc", imp(allocAs<DictionaryObject>)},
               {"dictionaryWithObject:forKey:", imp(dictionaryWithObjectForKey)}});
}

}  // namespace
}  // namespace tolvane::standin::foundation
