// NSString, NSData, NSNumber and NSDictionary: exactly the messages the
// program sends, with Foundation's ownership: +alloc and -init… give the
// caller an object it owns, the convenience constructors and getters one
// owned by the current autorelease pool.
#include "foundation_values.h"

namespace tolvane::standin::foundation {
namespace {

// The length of the sequence that `lead` begins; 0 for a byte no sequence
// begins with.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// Well-formed UTF-8 as Foundation accepts it: shortest forms only, no
// surrogates, nothing above U+10FFFF. U+0000 is a character like any other.
bool isUtf8(std::string_view s) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || s.size() - i < length) return false;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = cp << 6 | (next & 0x3F);
    }
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += length;
  }
  return true;
}

// Answers nil, and frees the receiver, for bytes that are not UTF-8.
id initWithBytesLengthEncoding(id self, SEL, const char* bytes, unsigned long length, unsigned long encoding) {
  std::string_view text(bytes ? bytes : "", bytes ? length : 0);
  if (encoding != kUTF8Encoding || (!bytes && length > 0) || !isUtf8(text)) {
    send<void>(self, "release");
    return nullptr;
  }
  static_cast<StringObject*>(self)->utf8 = text;
  return self;
}

id dataUsingEncoding(id self, SEL, unsigned long encoding) {
  if (encoding != kUTF8Encoding) return nullptr;
  auto* data = makeAutoreleased<DataObject>("NSData");
  data->bytes = static_cast<StringObject*>(self)->utf8;
  return data;
}

const void* dataBytes(id self, SEL) { return static_cast<DataObject*>(self)->bytes.data(); }

unsigned long dataLength(id self, SEL) { return static_cast<DataObject*>(self)->bytes.size(); }

id numberWithBool(id, SEL, BOOL value) {
  auto* obj = makeAutoreleased<NumberObject>("NSNumber");
  obj->value = value ? 1 : 0;
  return obj;
}

id dictionaryWithObjectForKey(id, SEL, id object, id key) {
  auto* obj = makeAutoreleased<DictionaryObject>("NSDictionary");
  obj->entries.emplace_back(send<id>(key, "retain"), send<id>(object, "retain"));
  return obj;
}

__attribute__((constructor)) void registerFoundationValues() {
  Class root = objc_getClass("NSObject");
  defineClass("NSString", root,
              {{"initWithBytes:length:encoding:", imp(initWithBytesLengthEncoding)},
               {"dataUsingEncoding:", imp(dataUsingEncoding)},
               {"dealloc", imp(deallocAs<StringObject>)}},
              {{"alloc", imp(allocAs<StringObject>)}});
  defineClass("NSData", root,
              {{"bytes", imp(dataBytes)}, {"length", imp(dataLength)}, {"dealloc", imp(deallocAs<DataObject>)}},
              {{"alloc", imp(allocAs<DataObject>)}});
  defineClass("NSNumber", root, {{"dealloc", imp(deallocAs<NumberObject>)}},
              {{"alloc", imp(allocAs<NumberObject>)}, {"numberWithBool:", imp(numberWithBool)}});
  defineClass("NSDictionary", root, {{"dealloc", imp(deallocAs<DictionaryObject>)}},
              {{"alloc", imp(allocAs<DictionaryObject>)},
               {"dictionaryWithObject:forKey:", imp(dictionaryWithObjectForKey)}});
}

}  // namespace

DictionaryObject::~DictionaryObject() {
  for (const auto& [key, value] : entries) {
    send<void>(key, "release");
    send<void>(value, "release");
  }
}

id autoreleasedString(std::string bytes) {
  if (!isUtf8(bytes)) return nullptr;
  auto* string = makeAutoreleased<StringObject>("NSString");
  string->utf8 = std::move(bytes);
  return string;
}

}  // namespace tolvane::standin::foundation
