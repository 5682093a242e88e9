#include "shell/frameworks.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "i18n/catalogue.h"
#include "shell/dialogs.h"

namespace tolvane {

// Zero-initialised, so every slot stays null until bindFunctions fills it.
boundFunctions sys{};

void* load(const std::string& path) {
  // RTLD_NOW resolves every symbol at open time, so a library that cannot be fully linked fails
  // here rather than at its first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (handle == nullptr) {
    std::string name = std::filesystem::path(path).filename().string();
    fatal(T("โหลด ") + name + T(" ไม่ได้"));
  }
  return handle;
}

void* findSymbol(void* handle, const char* name) {
  // Clears any earlier loader error, so the dlerror below reports only this lookup.
  dlerror();
  void* entry = dlsym(handle, name);
  if (entry == nullptr) {
    // A symbol may resolve to null with no loader error; then the message is built from the name
    // instead.
    const char* why = dlerror();
    throw std::runtime_error(why != nullptr ? why : std::string(name) + ": symbol is null");
  }
  return entry;
}

// Each bindSymbol casts the found address to the slot's declared pointer type. If a name is
// missing, findSymbol throws and the slots after it stay null.
void bindFunctions(void* carbon, void* applicationServices) {
  bindSymbol(carbon, "GetApplicationEventTarget", sys.GetApplicationEventTarget);
  bindSymbol(carbon, "InstallEventHandler", sys.InstallEventHandler);
  bindSymbol(carbon, "RegisterEventHotKey", sys.RegisterEventHotKey);
  bindSymbol(carbon, "GetEventParameter", sys.GetEventParameter);
  bindSymbol(applicationServices, "CGEventCreateKeyboardEvent", sys.CGEventCreateKeyboardEvent);
  bindSymbol(applicationServices, "CGEventSetFlags", sys.CGEventSetFlags);
  bindSymbol(applicationServices, "CGEventPost", sys.CGEventPost);
  bindSymbol(applicationServices, "CGEventSourceFlagsState", sys.CGEventSourceFlagsState);
  bindSymbol(applicationServices, "CFRelease", sys.CFRelease);
  bindSymbol(applicationServices, "AXIsProcessTrusted", sys.AXIsProcessTrusted);
  bindSymbol(applicationServices, "AXIsProcessTrustedWithOptions", sys.AXIsProcessTrustedWithOptions);
}

}  // namespace tolvane
