#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/IdentityPoolCredentials.h"
#include "platform/storage/ObjectStorageSettings.h"
#include "platform/threading/WorkQueue.h"

namespace platform {

// Reads one object by bucket and key from the cloud object storage, with identity-pool
// credentials and a Signature Version 4 signed GET (a plain unsigned GET when no pool is set).
// The network work runs on the client's worker thread, one read after another; each read's
// completion is posted to the main thread exactly once, with the object's text or with nothing.
// Make, use and destroy the client on the main thread.
class ObjectStorageClient {
 public:
  using Completion = std::function<void(std::optional<std::string> text)>;

  explicit ObjectStorageClient(ObjectStorageSettings settings);
  // Cancels the reads under way; their completions are not called.
  ~ObjectStorageClient();
  ObjectStorageClient(const ObjectStorageClient&) = delete;
  ObjectStorageClient& operator=(const ObjectStorageClient&) = delete;

  void GetObject(std::string bucket, std::string key, Completion onComplete);

  // Percent-encodes every byte outside A-Z a-z 0-9 - _ . ~ and /.
  static std::string EncodeKey(std::string_view key);

 private:
  struct Job {
    std::string bucket;
    std::string key;
    Completion onComplete;
  };

  std::optional<std::string> Read(const Job& job);

  const ObjectStorageSettings settings_;
  IdentityPoolCredentials credentials_;  // worker thread only
  // Read and cleared on the main thread only: a completion posted before the client died sees it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  WorkQueue worker_;
};

}  // namespace platform
