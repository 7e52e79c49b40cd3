#pragma once

#include <ctime>
#include <string>

namespace platform {

// Temporary credentials from the identity pool. Secret: never logged, never written to disk.
struct StorageCredentials {
  std::string accessKeyId;
  std::string secretKey;
  std::string sessionToken;
  std::time_t expiration = 0;  // seconds since the epoch
};

}  // namespace platform
