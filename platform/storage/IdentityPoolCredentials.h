#pragma once

#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "platform/storage/HttpClient.h"
#include "platform/storage/ObjectStorageSettings.h"
#include "platform/storage/StorageCredentials.h"

namespace platform {

// Unauthenticated temporary credentials from an identity pool: GetId once, then
// GetCredentialsForIdentity whenever the kept credentials are about to expire. Neither call is
// signed. Blocking; used from the storage client's worker thread only.
class IdentityPoolCredentials {
 public:
  explicit IdentityPoolCredentials(const ObjectStorageSettings& settings);

  // Kept credentials while they are valid for another minute, else fresh ones; nothing (and a
  // warning without any secret) when the identity service fails. Its calls end by `deadline`.
  std::optional<StorageCredentials> Get(std::time_t now, const std::atomic<bool>* cancel,
                                        std::chrono::steady_clock::time_point deadline);

 private:
  // The answer's JSON object, or nothing (logged) for a failed call.
  std::optional<std::string> Call(const char* target, const std::string& body, const std::atomic<bool>* cancel,
                                  std::chrono::steady_clock::time_point deadline, bool& serviceRefused);

  std::string poolId_;
  std::string url_;
  HttpLimits limits_;
  bool validRegion_;
  std::string identityId_;
  std::optional<StorageCredentials> kept_;
};

}  // namespace platform
