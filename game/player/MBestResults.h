#pragma once

#include <optional>
#include <string>

#include "game/core/SaveController.h"
#include "game/player/BestResultsState.h"

namespace Player {

// The best result of each level scene, stored under "best" with the store and failure rules of
// the progress record. Writing changes memory only; the hub's save event stores it.
class MBestResults : public TAK::Main::Save::SaveController<BestResultsState> {
 public:
  static constexpr const char* kComponentName = "best";

  void Init() { Initialize(); }
  void Start() {}

  // The scene's best, or nothing before its first win.
  std::optional<SceneBest> Best(const std::string& scene) const;
  // Keeps the higher floor and the more stars of the stored best and this win, each on its own.
  void Record(const std::string& scene, int floor, int stars);

 protected:
  std::string ComponentName() const override { return kComponentName; }
  BestResultsState CreateDefaultState() const override { return BestResultsState::Default(); }
};

}  // namespace Player
