#pragma once

#include <string>

#include "game/core/TAKScriptableObject.h"
#include "game/services/Config.h"
#include "platform/json/JsonRecord.h"

namespace TAK::Main::Config {

// The legal links, the store pages and the Config, from the settings asset "TAK/GlobalSettings".
class GlobalSettings : public Common::TAKScriptableObject {
 public:
  static constexpr const char* kResourcePath = "TAK/GlobalSettings";

  // Loaded on first use and kept for the engine's life. An asset that is missing or unreadable is
  // a build fault: it is logged as an error and every setting keeps its default (no server, no
  // debug tools, empty links), so the game still starts.
  static const GlobalSettings& Instance();

  const TAK::Main::Config::Config& Config() const { return config; }
  const std::string& TermsOfUseLink() const { return termsOfUse; }
  const std::string& PrivacyPolicyLink() const { return privacyPolicy; }
  // The store page of this build's platform.
  const std::string& GetStoreURL() const { return androidStore; }

 private:
  template <class Visitor>
  friend void SkyswingVisitRecordFields(GlobalSettings& record, Visitor&& visit);
  template <class Visitor>
  friend void SkyswingVisitRecordFields(const GlobalSettings& record, Visitor&& visit);

  std::string termsOfUse;
  std::string privacyPolicy;
  std::string androidStore;
  std::string appleStore;    // carried for other platforms
  std::string windowsStore;  // carried for other platforms
  TAK::Main::Config::Config config;
};
SKYSWING_RECORD(GlobalSettings, termsOfUse, privacyPolicy, androidStore, appleStore, windowsStore, config)

}  // namespace TAK::Main::Config
