#include "content/world/LevelCourse.h"

#include <memory>
#include <string>

#include "content/scenes/LevelSceneParts.h"
#include "content/world/CourseBuilder.h"
#include "content/world/CourseLoader.h"
#include "engine/core/Debug.h"

namespace content {

bool BuildLevelCourse(LevelSceneParts& parts) {
  std::string error;
  std::optional<Course> course = LoadCourse(CourseFileOfLevel(parts.level), error);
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
