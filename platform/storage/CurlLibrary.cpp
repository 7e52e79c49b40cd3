// libcurl opened by its soname (SKYSWING_CURL_SONAME, from the build) at the first exchange.

#include "platform/storage/CurlLibrary.h"

#include <mutex>

#include "platform/storage/SharedLibrary.h"

namespace platform {
namespace {

// Outcome of the single load attempt: the table is handed out only when ok is true, otherwise
// error is what callers get.
struct Loaded {
  CurlApi api{};
  bool ok = false;
  std::string error;
};

// F is deduced from the table's slot, whose type comes from curl's own header.
template <class F>
bool Take(void* library, const char* name, F& slot, std::string& error) {
  return TakeFunction(library, "libcurl", name, slot, error);
}

Loaded LoadOnce() {
  Loaded l;
  void* library = OpenSharedLibrary(SKYSWING_CURL_SONAME, "libcurl", l.error);
  if (!library) return l;
  CurlApi& a = l.api;
  std::string& e = l.error;
  // The chain stops at the first function that cannot be taken, so its message is the one kept and
  // the later slots stay null.
  const bool all = Take(library, "curl_global_init", a.global_init, e) && Take(library, "curl_easy_init", a.easy_init, e) &&
                   Take(library, "curl_easy_cleanup", a.easy_cleanup, e) &&
                   Take(library, "curl_easy_setopt", a.easy_setopt, e) &&
                   Take(library, "curl_easy_perform", a.easy_perform, e) &&
                   Take(library, "curl_easy_getinfo", a.easy_getinfo, e) &&
                   Take(library, "curl_easy_strerror", a.easy_strerror, e) &&
                   Take(library, "curl_slist_append", a.slist_append, e) &&
                   Take(library, "curl_slist_free_all", a.slist_free_all, e) && Take(library, "curl_url", a.url, e) &&
                   Take(library, "curl_url_set", a.url_set, e) && Take(library, "curl_url_get", a.url_get, e) &&
                   Take(library, "curl_url_cleanup", a.url_cleanup, e) && Take(library, "curl_free", a.free, e);
  if (!all) return l;
  // Runs inside the initialisation of Curl's static, so threads asking at the same time wait until
  // libcurl is set up.
  if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = "libcurl cannot start";
    return l;
  }
  l.ok = true;
  return l;
}

}  // namespace

const CurlApi* Curl(std::string& error) {
  // A failed load is kept too: later calls report the same error without trying again.
  static const Loaded loaded = LoadOnce();  // thread-safe, once
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  // Points into the static, so callers may keep the pointer but must not free it.
  return &loaded.api;
}

}  // namespace platform
