#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Player {

// The best a level scene has been won with: the highest floor of its finisher reached (1 for the
// lowest) and the most stars.
struct SceneBest {
  std::string Scene;
  int Floor = 0;
  int Stars = 0;
};
SKYSWING_RECORD(SceneBest, Scene, Floor, Stars)

// Every level scene's best, stored under "best".
struct BestResultsState {
  std::vector<SceneBest> Scenes;

  static BestResultsState Default() { return BestResultsState{}; }
};
SKYSWING_RECORD(BestResultsState, Scenes)

}  // namespace Player
