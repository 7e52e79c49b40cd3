#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The signing primitives of request signing. Chosen at build time: Digest.cpp (OpenSSL, the desktop
// and Android) or DigestWeb.cpp (mbedTLS in the browser).
// Whether they can run here (the desktop and Android open OpenSSL at the first use); when not,
// with why in `error`, nothing can be signed and the digests below are all zeros.
bool DigestsAvailable(std::string& error);
Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view data);

}  // namespace platform
