#pragma once

#include <string>

#include "engine/core/Application.h"
#include "platform/json/JsonRecord.h"

namespace TAK::UpdateGame {

// The last version the version component was told, stored under "version".
struct VersionState {
  std::string GameVersion = engine::Application::Version();

  static VersionState Default() { return VersionState{}; }
};
SKYSWING_RECORD(VersionState, GameVersion)

}  // namespace TAK::UpdateGame
