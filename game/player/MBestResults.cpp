/*
 * Looks up and merges level results in a list searched by scene name; Record keeps one entry per
 * scene it adds.
 */
#include "game/player/MBestResults.h"

#include <algorithm>

namespace Player {

std::optional<SceneBest> MBestResults::Best(const std::string& scene) const {
  for (const SceneBest& best : State().value().Scenes) {
    if (best.Scene == scene) return best;
  }
  return std::nullopt;
}

void MBestResults::Record(const std::string& scene, int floor, int stars) {
  auto& scenes = State().value().Scenes;
  for (SceneBest& best : scenes) {
    if (best.Scene != scene) continue;
    // Floor 2 with 3 stars, then floor 3 with 1 star, stores floor 3 with 3 stars.
    best.Floor = std::max(best.Floor, floor);
    best.Stars = std::max(best.Stars, stars);
    return;
  }
  scenes.push_back({scene, std::max(floor, 0), std::max(stars, 0)});
}

}  // namespace Player
