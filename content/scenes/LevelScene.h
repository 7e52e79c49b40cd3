#pragma once

#include <string>

#include "game/core/LevelScenes.h"

namespace content {

// The level scenes "Level 1" to "Level <count>": the count and the names are the game's one level
// rule (game/core/LevelScenes.h); each scene is built from its course file.
inline constexpr int kLevelSceneCount = TAK::LevelScenes::kCount;

std::string LevelSceneName(int level);
void RegisterLevelScenes();

// Loads a level scene at once with an EditorLoader of its own, for a run that starts there
// instead of at the boot scene; false for a name that is not a level scene.
bool LoadLevelSceneDirectly(const std::string& name);

}  // namespace content
