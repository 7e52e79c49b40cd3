/*
 * Builds the finisher tower floor by floor and later shuts it down. Start stacks the floors upward
 * from the building's own position and gives each its multiplier, colour and link back, through
 * which BuildingLevel::Cleared reports the last floor. FinisherEnd then stops the traps and uses
 * that floor for the confetti.
 */
#include "game/world/Building.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/ILevelHud.h"
#include "game/world/BuildingLevel.h"

namespace Varko::Environment::Finisher {

namespace {
// A floor is dangerous when a uniform draw in [0, 1] lies above this.
constexpr float kDangerDraw = 0.5f;
}  // namespace

void Building::Start() {
  BuildSkyscrapper();
  if (level) level->SetBuilding(this);
}

void Building::BuildSkyscrapper() {
  _floors.clear();
  engine::Transform& own = transform();
  engine::Vector3 p = own.Position();
  int m = 1;
  bool previousDangerous = true;
  for (int i = 0; i < floorCount; ++i) {
    engine::GameObject* copy = engine::Instantiate(floorPrefab, p, own.Rotation(), &own);
    BuildingLevel* floor = copy ? copy->GetComponent<BuildingLevel>() : nullptr;
    if (!floor) {
      engine::Debug::LogError("Building: the floor template has no BuildingLevel on its root");
      // Leaves the tower at the floors stacked so far, without creating the top piece.
      return;
    }
    _floors.emplace_back(floor);
    floor->SetMultiplier(m);
    floor->SetClearColor(GetFloorColor(i));
    floor->SetBuilding(this);
    // If floor 2 draws 0.7 and becomes dangerous, floor 3 is safe without a draw and floor 4 draws
    // again.
    if (i < 2 || previousDangerous) {
      previousDangerous = false;
    } else if (engine::Random::Value() > kDangerDraw) {
      floor->SetDanger();
      previousDangerous = true;
    } else {
      previousDangerous = false;
    }
    // A floorHeight of 3 at a local scale of 2 lifts the next floor by 6.
    p = p + engine::Vector3::up() * (floorHeight * own.LocalScale().y);
    m += multPerFloor;
  }
  _top = engine::Instantiate(finishPrefab, p, own.Rotation(), &own);
}

void Building::FinisherEnd() {
  DisableTraps();
  if (_lastFloor) _lastFloor->StartConfetti();
}

void Building::DisableTraps() {
  for (const auto& floor : _floors) {
    if (floor) floor->StopTraps();
  }
}

void Building::SetLastFloor(BuildingLevel* lastFloor) { _lastFloor = lastFloor; }

engine::Color Building::GetFloorColor(int i) const {
  if (colors.empty()) {
    if (!_warnedNoColors) {
      engine::Debug::LogWarning("Building: the floor colour list is empty; floors are black");
      _warnedNoColors = true;
    }
    return engine::Color::black();
  }
  // With three colours, floors 2, 3 and up all take colors[2].
  if (i < 0 || i >= static_cast<int>(colors.size())) return colors.back();
  return colors[static_cast<size_t>(i)];
}

}  // namespace Varko::Environment::Finisher
