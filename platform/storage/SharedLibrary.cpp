/*
 * Loads a library with its symbols resolved at once and kept local, and turns a failure into
 * readable text.
 */
#include "platform/storage/SharedLibrary.h"

namespace platform {

void* OpenSharedLibrary(const char* soname, const char* what, std::string& error) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = std::string(what) + " cannot be loaded (" + (why ? why : "unknown") + ")";
  }
  return library;
}

}  // namespace platform
