#pragma once

#include <string>

namespace content {

// The level scenes "Level 1" to "Level 6".
inline constexpr int kLevelSceneCount = 6;

std::string LevelSceneName(int level);
void RegisterLevelScenes();

// Loads a level scene at once with an EditorLoader of its own, for a run that starts there
// instead of at the boot scene; false for a name that is not a level scene.
bool LoadLevelSceneDirectly(const std::string& name);

}  // namespace content
