// The browser has no OpenSSL: mbedTLS computes the same digests.

#include "platform/storage/Digest.h"

#include <mbedtls/md.h>
#include <mbedtls/sha256.h>

namespace platform {

bool DigestsAvailable(std::string&) { return true; }  // mbedTLS is built in

Sha256Digest Sha256(std::string_view data) {
  Sha256Digest digest{};
  mbedtls_sha256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), /*is224=*/0);
  return digest;
}

Sha256Digest HmacSha256(std::string_view key, std::string_view data) {
  Sha256Digest out{};
  mbedtls_md_hmac(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), reinterpret_cast<const unsigned char*>(key.data()),
                  key.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data());
  return out;
}

}  // namespace platform
