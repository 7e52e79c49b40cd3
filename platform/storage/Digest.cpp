// OpenSSL's libcrypto computes the digests. It is opened by its soname (SKYSWING_CRYPTO_SONAME,
// from the build) at the first signing rather than with the game: no start needs it, and it is a
// large library to map and relocate.

#include "platform/storage/Digest.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace platform {
namespace {

struct Crypto {
  decltype(&SHA256) sha256 = nullptr;
  decltype(&HMAC) hmac = nullptr;
  decltype(&EVP_sha256) evpSha256 = nullptr;
  std::string error;
};

Crypto Load() {
  Crypto c;
  // Kept open for the rest of the process.
  void* library = dlopen(SKYSWING_CRYPTO_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    c.error = std::string("libcrypto cannot be loaded (") + (why ? why : "unknown") + ")";
    return c;
  }
  c.sha256 = reinterpret_cast<decltype(c.sha256)>(dlsym(library, "SHA256"));
  c.hmac = reinterpret_cast<decltype(c.hmac)>(dlsym(library, "HMAC"));
  c.evpSha256 = reinterpret_cast<decltype(c.evpSha256)>(dlsym(library, "EVP_sha256"));
  if (!c.sha256 || !c.hmac || !c.evpSha256) c.error = "libcrypto lacks SHA256, HMAC or EVP_sha256";
  return c;
}

const Crypto& Lib() {
  static const Crypto crypto = Load();  // thread-safe, once
  return crypto;
}

}  // namespace

bool DigestsAvailable(std::string& error) {
  if (Lib().error.empty()) return true;
  error = Lib().error;
  return false;
}

Sha256Digest Sha256(std::string_view data) {
  Sha256Digest digest{};
  if (!Lib().error.empty()) return digest;
  Lib().sha256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data());
  return digest;
}

Sha256Digest HmacSha256(std::string_view key, std::string_view data) {
  Sha256Digest out{};
  if (!Lib().error.empty()) return out;
  unsigned int length = 0;
  Lib().hmac(Lib().evpSha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
             data.size(), out.data(), &length);
  return out;
}

}  // namespace platform
