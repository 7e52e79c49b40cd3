#pragma once

#include <string>

#include "game/core/TAKScriptableObject.h"
#include "platform/json/JsonRecord.h"

namespace TAK::Main::Config {

// The server connection, the object storage that holds the server data, the debug switch and the
// version text; held by GlobalSettings as its `config` member.
class Config : public Common::TAKScriptableObject {
 public:
  // Shown by the version overlay; a composite format string with no arguments.
  const std::string& Version() const { return version; }
  // Off: no download is ever started and the version gate never closes.
  bool ConnectionServerEnabled() const { return connectionServerEnabled; }
  const std::string& AWSIdentityPoolId() const { return identityPoolId; }
  const std::string& AWSCognitoIdentityRegion() const { return cognitoIdentityRegion; }
  const std::string& AWSS3Region() const { return s3Region; }
  const std::string& AWSS3BucketName() const { return s3BucketName; }
  const std::string& AWSFileName() const { return fileName; }
  bool DebugComponentsEnabled() const { return debugComponentsEnabled; }
  // Hosts of services that speak the provider's protocols, "scheme://host[:port][/prefix]";
  // empty: the provider's own.
  const std::string& IdentityEndpoint() const { return identityEndpoint; }
  const std::string& StorageEndpoint() const { return storageEndpoint; }

 private:
  template <class Visitor>
  friend void SkyswingVisitRecordFields(Config& record, Visitor&& visit);
  template <class Visitor>
  friend void SkyswingVisitRecordFields(const Config& record, Visitor&& visit);

  std::string version;
  bool connectionServerEnabled = false;
  std::string identityPoolId;
  std::string cognitoIdentityRegion;
  std::string s3Region;
  std::string s3BucketName;
  std::string fileName;
  bool statisticEnabled = false;  // carried in the asset; nothing reads it
  bool debugComponentsEnabled = false;
  std::string identityEndpoint;
  std::string storageEndpoint;
};
SKYSWING_RECORD(Config, version, connectionServerEnabled, identityPoolId, cognitoIdentityRegion, s3Region,
                s3BucketName, fileName, statisticEnabled, debugComponentsEnabled, identityEndpoint, storageEndpoint)

}  // namespace TAK::Main::Config
