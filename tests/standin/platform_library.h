// Opens a stand-in library the way the program does: by its platform path
// under the build's stand-in root, RTLD_NOW | RTLD_GLOBAL, and finds its C
// functions by name.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace tolvane::test {

inline void* openPlatformLibrary(const std::string& path) {
  void* handle = dlopen((std::string(TOLVANE_PLATFORM_ROOT) + path).c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) ADD_FAILURE() << dlerror();
  return handle;
}

template <class F>
F* platformFunction(void* library, const char* name) {
  void* found = library ? dlsym(library, name) : nullptr;
  if (!found) ADD_FAILURE() << "missing " << name;
  return reinterpret_cast<F*>(found);
}

}  // namespace tolvane::test
