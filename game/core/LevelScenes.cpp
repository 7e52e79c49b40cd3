/*
 * Turns a count of won levels into the name of the scene to play.
 */
#include "game/core/LevelScenes.h"

#include "game/core/StringFormat.h"

namespace TAK::LevelScenes {

namespace {

constexpr const char* kSceneNameFormat = "Level {0}";

}  // namespace

// A C++ remainder keeps the dividend's sign: -1 with count 6 stays -1, becomes 5, and names scene
// 6. `count` must not be zero.
int SceneNumber(int storedLevel, int count) { return ((storedLevel % count) + count) % count + 1; }

std::string SceneName(int sceneNumber) { return Common::StringFormat::Format(kSceneNameFormat, sceneNumber); }

std::string SceneNameOfStoredLevel(int storedLevel) { return SceneName(SceneNumber(storedLevel)); }

}  // namespace TAK::LevelScenes
