#pragma once

#include <string>

namespace TAK::LevelScenes {

// The one rule of the level scenes. A new level is its course file (content/levels/levelN.json)
// and a larger kCount here; the loader, the level panel, the scene content, the level checker and
// --help all take the count and the names from this file.

// Distinct level scenes, "Level 1" ... "Level <kCount>"; play cycles through them.
inline constexpr int kCount = 6;
// The rate-us prompt may come at stored levels that are multiples of this.
inline constexpr int kRateUsEvery = 3;

// The scene number, 1 to `count`, for a stored level (the number of levels won). A negative
// stored level (a damaged record) is taken modulo too, so it still names a scene that exists.
int SceneNumber(int storedLevel, int count = kCount);
// "Level <number>".
std::string SceneName(int sceneNumber);
// SceneName(SceneNumber(storedLevel)).
std::string SceneNameOfStoredLevel(int storedLevel);

}  // namespace TAK::LevelScenes
