// OpenSSL's libcrypto computes the digests. It is opened by its soname (SKYSWING_CRYPTO_SONAME,
// from the build) at the first signing rather than with the game: no start needs it, and it is a
// large library to map and relocate.

#include "platform/storage/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include "platform/storage/SharedLibrary.h"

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
  void* library = OpenSharedLibrary(SKYSWING_CRYPTO_SONAME, "libcrypto", c.error);
  if (!library) return c;
  // The first missing function names itself in the error, which keeps every digest off.
  if (!TakeFunction(library, "libcrypto", "SHA256", c.sha256, c.error)) return c;
  if (!TakeFunction(library, "libcrypto", "HMAC", c.hmac, c.error)) return c;
  TakeFunction(library, "libcrypto", "EVP_sha256", c.evpSha256, c.error);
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
