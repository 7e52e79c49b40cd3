#pragma once

#include <dlfcn.h>

#include <string>

namespace platform {

// A system library opened by its soname at its first use and kept open for the rest of the
// process (work may run on it until the end). Null when it cannot be opened, with why in `error`,
// which names the library as `what`.
void* OpenSharedLibrary(const char* soname, const char* what, std::string& error);

// The library's function `name` into `slot`; false when it has none, with why in `error`.
template <class F>
bool TakeFunction(void* library, const char* what, const char* name, F& slot, std::string& error) {
  slot = reinterpret_cast<F>(dlsym(library, name));
  if (!slot) error = std::string(what) + " has no " + name;
  return slot != nullptr;
}

}  // namespace platform
