#include "content/world/LevelCourse.h"

#include <memory>
#include <optional>
#include <string>

#include "content/scenes/LevelSceneParts.h"
#include "content/world/CourseBuilder.h"
#include "content/world/CourseGenerator.h"
#include "game/core/LevelScenes.h"
#include "content/world/CourseLoader.h"
#include "engine/core/Debug.h"
#include "game/core/Game.h"
#include "game/core/SaveDB.h"
#include "game/player/MPlayer.h"

namespace content {

namespace {

// The level the progress stands at: the player's state once loaded, before that (a level scene
// started directly) the stored record it is about to load.
int StoredLevel() {
  if (Player::IPlayer* player = TAK::Game::Player()) {
    try {
      return player->Level();
    } catch (const std::bad_optional_access&) {
    }
  }
  const auto stored = TAK::Main::Save::SaveDB::Load<Player::PlayerState>(Player::MPlayer::kComponentName);
  return stored ? stored->Level : 0;
}

// The scene's own course in the first round; from the second round on one generated from the
// stored level, in the scene's time of day.
std::optional<Course> CourseOfScene(int sceneLevel, std::string& error) {
  const std::string file = CourseFileOfLevel(sceneLevel);
  std::optional<nlohmann::ordered_json> json = LoadCourseJson(file, error);
  if (!json) return std::nullopt;
  const int stored = StoredLevel();
  if (!PlaysGeneratedCourse(stored) || TAK::LevelScenes::SceneNumber(stored) != sceneLevel) return ReadCourse(*json, file, error);
  std::optional<nlohmann::ordered_json> generated = GenerateCourse(stored, *json, error);
  if (!generated) return std::nullopt;
  return ReadCourse(*generated, GeneratedCourseName(stored), error);
}

}  // namespace

bool BuildLevelCourse(LevelSceneParts& parts) {
  std::string error;
  std::optional<Course> course = CourseOfScene(parts.level, error);
  if (!course) {
    engine::Debug::LogError("The level cannot be built: " + error);
    return false;
  }
  auto shared = std::make_shared<const Course>(std::move(*course));
  const CourseWorld world = BuildCourse(*shared, parts.light);
  parts.course = shared;
  parts.building = world.building;
  return true;
}

}  // namespace content
