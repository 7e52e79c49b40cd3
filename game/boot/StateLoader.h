#pragma once

#include <cstdint>

#include "game/core/TAKUtilities.h"

namespace TAK::Loader {

// The boot loader's start-up states, in the order they run.
enum class StateLoader : std::int32_t {
  Preload = 0,             // the logo animation is playing
  GDPR = 1,                // first-launch bookkeeping and, if needed, the consent window
  ObtainServerData = 2,    // the server-data request is sent
  Migrations = 3,          // data migrations (none yet)
  LoadDataComponents = 4,  // the hub loads the state components
  Completed = 5,           // platform services and the first level scene
};
TAK_ENUM_VALUES(StateLoader, Preload, GDPR, ObtainServerData, Migrations, LoadDataComponents, Completed)

}  // namespace TAK::Loader
