/*
 * Fetches one configured file from object storage and hands its text to a callback. GetObject
 * obtains the client, which is built on first use from the kept identity settings plus the storage
 * region and endpoint. The answer passes through Unescaped before the callback sees it.
 */
#include "game/services/AWSS3Provider.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "game/services/GlobalSettings.h"
#include "platform/storage/ObjectStorageClient.h"
#include "platform/text/TextDecoding.h"

namespace TAK::Main::NetworkManager {
namespace {

const Config::Config& Settings() { return Config::GlobalSettings::Instance().Config(); }

}  // namespace

AWSS3Provider::AWSS3Provider() = default;
// Defined here because the header only declares the client type, and unique_ptr needs the complete
// type to delete it.
AWSS3Provider::~AWSS3Provider() = default;

std::string AWSS3Provider::CognitoIdentityRegion() const { return Settings().AWSCognitoIdentityRegion(); }
std::string AWSS3Provider::S3Region() const { return Settings().AWSS3Region(); }
std::string AWSS3Provider::IdentityPoolId() const { return Settings().AWSIdentityPoolId(); }

const platform::ObjectStorageSettings& AWSS3Provider::Credentials() {
  if (!_credentials) {
    platform::ObjectStorageSettings settings;
    settings.identityPoolId = IdentityPoolId();
    settings.identityRegion = CognitoIdentityRegion();
    settings.identityEndpoint = Settings().IdentityEndpoint();
    _credentials = std::move(settings);
  }
  return *_credentials;
}

platform::ObjectStorageClient& AWSS3Provider::Client() {
  if (!_s3Client) {
    // A copy, so the storage fields added below do not end up in the kept identity settings.
    platform::ObjectStorageSettings settings = Credentials();
    settings.storageRegion = S3Region();
    settings.storageEndpoint = Settings().StorageEndpoint();
    _s3Client = std::make_unique<platform::ObjectStorageClient>(std::move(settings));
  }
  return *_s3Client;
}

std::optional<std::string> AWSS3Provider::Unescaped(std::string_view bytes) {
  platform::DecodedText decoded = platform::DecodeText(bytes);
  if (!decoded.text) {
    engine::Debug::LogError("AWSS3Provider: the server-data file cannot be read: " + decoded.problem);
    return std::nullopt;
  }
  std::string& text = *decoded.text;
  // This turns {\"a\":1} into {"a":1}, but real escapes lose their meaning too: \n becomes a plain
  // n.
  text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
  // text is a reference into decoded, so without the move the string would be copied.
  return std::move(text);
}

void AWSS3Provider::GetObject(Completion onComplete) {
  const Config::Config& config = Settings();
  Client().GetObject(config.AWSS3BucketName(), config.AWSFileName(),
                     [done = std::move(onComplete)](std::optional<std::string> text) {
                       if (!done) return;
                       // Text that cannot be decoded becomes nothing here, so the receiver cannot
                       // tell it from a failed read.
                       if (text) text = Unescaped(*text);
                       done(std::move(text));
                     });
}

void AWSS3Provider::Start() {
  // The storage client needs no start of its own; only the switched-off connection is worth a word.
  if (!Settings().ConnectionServerEnabled()) engine::Debug::LogWarning("You set develop aws, but it is release build!");
}

// Dropping the client ends a read under way. The identity settings stay, and a later Client() call
// would build a new client from them.
void AWSS3Provider::OnDestroy() { _s3Client.reset(); }

}  // namespace TAK::Main::NetworkManager
