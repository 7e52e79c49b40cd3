/*
 * Loads the course file of the scene that a stored level plays in, lets the generator replace it
 * where the level calls for that, and prints the result as indented JSON.
 */
#include "app/CourseDump.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/world/CourseGenerator.h"
#include "game/core/LevelScenes.h"
#include "content/world/CourseLoader.h"

namespace app {

int DumpCourse(int storedLevel, const std::string& file) {
  std::string error;
  const int scene = TAK::LevelScenes::SceneNumber(storedLevel);
  std::optional<nlohmann::ordered_json> course = content::LoadCourseJson(content::CourseFileOfLevel(scene), error);
  // The loaded course is the generator's input, so a failed load skips this step; an empty result
  // here falls into the same error return below.
  if (course && content::PlaysGeneratedCourse(storedLevel)) course = content::GenerateCourse(storedLevel, *course, error);
  if (!course) {
    std::fprintf(stderr, "skyswing: --dump-course: %s\n", error.c_str());
    return 1;
  }
  const std::string text = course->dump(2) + "\n";
  if (file == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    std::fprintf(stderr, "skyswing: --dump-course: cannot write %s\n", file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
