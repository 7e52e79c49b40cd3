#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace TAK::Main::SceneLoaderManager {

// The callback type of the scene loader's events: the name of the scene concerned.
using OnLoadSceneDelegate = engine::Delegate<const std::string&>;
using OnLoadSceneEvent = engine::Event<const std::string&>;

}  // namespace TAK::Main::SceneLoaderManager
