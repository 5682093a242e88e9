// The general pasteboard as the program uses it: plain UTF-8 text only.
#pragma once

#include <optional>
#include <string>

#include "frameworks.h"
#include "process.h"

namespace tolvane::test {

class Pasteboard {
 public:
  long changeCount() { return rt_.send<long>(board_, "changeCount"); }

  std::optional<std::string> text() {
    Id string = rt_.send<Id, Id>(board_, "stringForType:", rt_.nsString("public.utf8-plain-text"));
    if (!string) return std::nullopt;
    return rt_.text(string);
  }

  void set(const std::string& text) {
    rt_.send<long>(board_, "clearContents");
    rt_.send<bool, Id, Id>(board_, "setString:forType:", rt_.nsString(text), rt_.nsString("public.utf8-plain-text"));
  }

  // Waits for the count to move from `before`; true when it did.
  bool changesFrom(long before) {
    return eventually([&] { return changeCount() != before; });
  }

 private:
  ObjcClient& rt_ = frameworks().runtime;
  Id board_ = rt_.sendClass<Id>("NSPasteboard", "generalPasteboard");
};

}  // namespace tolvane::test
