// A Carbon that lacks RegisterEventHotKey: the three other functions the
// program binds from it are here, so binding fails at exactly that name.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) void* GetApplicationEventTarget() { return nullptr; }
__attribute__((visibility("default"))) std::int32_t InstallEventHandler(void*, void*, unsigned long, const void*,
                                                                          void*, void**) {
  return 0;
}
__attribute__((visibility("default"))) std::int32_t GetEventParameter(void*, std::uint32_t, std::uint32_t,
                                                                        std::uint32_t*, unsigned long,
                                                                        unsigned long*, void*) {
  return 0;
}
}
