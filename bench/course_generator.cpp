// What a level after the first round costs before its scene is built: making its course from the
// rules, and reading that course as the level scene does.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "content/world/CourseGenerator.h"
#include "game/core/LevelScenes.h"
#include "content/world/CourseLoader.h"

namespace bench {

nlohmann::ordered_json SceneCourse() {
  std::string error;
  return content::LoadCourseJson(content::CourseFileOfLevel(TAK::LevelScenes::SceneNumber(35)), error).value();
}

void BM_GenerateCourse(benchmark::State& state) {
  const nlohmann::ordered_json scene = SceneCourse();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(content::GenerateCourse(35, scene, error));
}
BENCHMARK(BM_GenerateCourse)->Unit(benchmark::kMillisecond);

void BM_GenerateAndReadCourse(benchmark::State& state) {
  const nlohmann::ordered_json scene = SceneCourse();
  std::string error;
  for (auto _ : state) {
    const auto course = content::GenerateCourse(35, scene, error);
    benchmark::DoNotOptimize(content::ReadCourse(*course, content::GeneratedCourseName(35), error));
  }
}
BENCHMARK(BM_GenerateAndReadCourse)->Unit(benchmark::kMillisecond);

}  // namespace bench
