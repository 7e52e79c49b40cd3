#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The signing primitives of request signing. Chosen at build time: Digest.cpp (OpenSSL, the desktop
// and Android) or DigestWeb.cpp (mbedTLS in the browser).
Sha256Digest Sha256(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view data);

}  // namespace platform
