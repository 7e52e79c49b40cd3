#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "platform/storage/ObjectStorageSettings.h"

namespace platform {
class ObjectStorageClient;
}

namespace TAK::Main::NetworkManager {

// Reads the server-data file from the object storage configured in GlobalSettings' Config. The
// answer is outside input: the storage client's time-outs and size cap apply, and destroying the
// component (at the latest when the run ends) cancels a read under way, whose completion then
// never comes.
class AWSS3Provider : public engine::Behaviour {
 public:
  using Completion = std::function<void(std::optional<std::string> text)>;

  AWSS3Provider();
  ~AWSS3Provider() override;

  // System names of the cloud regions, read from the Config at each use.
  std::string CognitoIdentityRegion() const;
  std::string S3Region() const;
  std::string IdentityPoolId() const;
  // What the identity-pool credentials are made from (pool, region, endpoint override), made on
  // first use and kept; the storage client fetches and renews the credentials themselves.
  const platform::ObjectStorageSettings& Credentials();
  // The storage client for the bucket's region, made on first use and kept.
  platform::ObjectStorageClient& Client();

  // Starts reading the file `fileName` of bucket `s3BucketName` and returns at once. Later, on the
  // main thread, `onComplete` gets the file's text without any backslash (and without a leading
  // UTF-8 byte-order mark), or nothing when the read failed.
  void GetObject(Completion onComplete);
  void SendRequest(Completion onComplete) { GetObject(std::move(onComplete)); }

  void Start() override;
  void OnDestroy() override;

  // The file's text as the game parses it: decoded from UTF-8 or UTF-16 (by its byte-order mark),
  // then every backslash removed. Bytes in no such encoding are a logged error and no text.
  static std::optional<std::string> Unescaped(std::string_view bytes);

 private:
  std::unique_ptr<platform::ObjectStorageClient> _s3Client;
  std::optional<platform::ObjectStorageSettings> _credentials;
};

}  // namespace TAK::Main::NetworkManager
