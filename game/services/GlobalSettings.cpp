/*
 * Loads the settings asset once per engine and hands out the same object from then on, falling
 * back to defaults.
 */
#include "game/services/GlobalSettings.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/core/EngineScoped.h"

namespace TAK::Main::Config {

const GlobalSettings& GlobalSettings::Instance() {
  std::shared_ptr<GlobalSettings>& cached = Common::EngineScoped<GlobalSettings>::Get();
  if (cached) return *cached;
  // Stands as the logged reason when there is no asset to parse.
  std::string error = "the asset is missing";
  if (const auto json = engine::Resources::LoadSettings(kResourcePath)) {
    if (auto settings = platform::JsonRecord::FromValue<GlobalSettings>(*json, &error)) {
      cached = std::make_shared<GlobalSettings>(std::move(*settings));
      return *cached;
    }
  }
  engine::Debug::LogError(std::string("GlobalSettings: cannot use \"") + kResourcePath + "\" (" + error +
                          "); no server connection, no debug tools, no links");
  // The defaults are cached too, so the load is not repeated and the error is logged once.
  cached = std::make_shared<GlobalSettings>();
  return *cached;
}

}  // namespace TAK::Main::Config
