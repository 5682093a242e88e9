// NSPasteboard's general pasteboard: the X CLIPBOARD selection as plain UTF-8
// text, the one type the program reads and writes.
#include <memory>
#include <string>

#include "foundation_values.h"
#include "selection_owner.h"
#include "selection_reader.h"

namespace tolvane::standin::appkit {
namespace {

// The type name that isPlainText compares against; any other type is refused by both the reading
// and the writing methods.
constexpr const char* kPlainText = "public.utf8-plain-text";

// owner or reader is null when its connection could not be opened (owner also without XFIXES);
// every method checks before use.
struct PasteboardObject : objc_object {
  std::unique_ptr<SelectionOwner> owner;
  std::unique_ptr<SelectionReader> reader;
};

PasteboardObject& pasteboard(id self) { return *static_cast<PasteboardObject*>(self); }

bool isPlainText(id type) {
  const std::string* name = foundation::stringValue(type);
  return name && *name == kPlainText;
}

id generalPasteboard(id cls, SEL) {
  // Built on the first call only, as a function-local static, so every later call returns the same
  // object.
  static id general = [cls] {
    auto* board = static_cast<PasteboardObject*>(foundation::allocAs<PasteboardObject>(cls, nullptr));
    board->owner = SelectionOwner::start();
    board->reader = SelectionReader::open();
    return board;
  }();
  return general;
}

long changeCount(id self, SEL) {
  const auto& owner = pasteboard(self).owner;
  // Without an owner the count stays 0.
  return owner ? owner->changeCount() : 0;
}

id stringForType(id self, SEL, id type) {
  const auto& reader = pasteboard(self).reader;
  if (!isPlainText(type) || !reader) return nullptr;
  std::optional<std::string> text = reader->clipboardText();
  // Bytes that are not UTF-8 are no plain text, as Foundation reads them.
  return text ? foundation::autoreleasedString(std::move(*text)) : nullptr;
}

long clearContents(id self, SEL) {
  const auto& owner = pasteboard(self).owner;
  // Clearing takes the clipboard with no text, so the owner then offers only TARGETS and
  // TIMESTAMP.
  if (owner) owner->own(std::nullopt);
  return changeCount(self, nullptr);
}

BOOL setStringForType(id self, SEL, id string, id type) {
  const auto& owner = pasteboard(self).owner;
  const std::string* text = foundation::stringValue(string);
  // The conditions are checked in order, so setText runs only with an owner, a string value and
  // the plain-text type.
  return owner && text && isPlainText(type) && owner->setText(*text);
}

// Runs at library load, before main, so the class exists before any message is sent to it.
__attribute__((constructor)) void registerPasteboard() {
  defineClass("NSPasteboard", objc_getClass("NSObject"),
              {{"changeCount", imp(changeCount)},
               {"stringForType:", imp(stringForType)},
               {"clearContents", imp(clearContents)},
               {"setString:forType:", imp(setStringForType)},
               {"dealloc", imp(foundation::deallocAs<PasteboardObject>)}},
              {{"alloc", imp(foundation::allocAs<PasteboardObject>)}, {"generalPasteboard", imp(generalPasteboard)}});
}

}  // namespace
}  // namespace tolvane::standin::appkit
