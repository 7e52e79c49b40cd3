#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"

namespace Varko::UI::Panels {
class ILevelHud;
}

namespace Varko::Environment::Finisher {

class BuildingLevel;

// The finisher skyscraper. On its first frame it stacks `floorCount` copies of the floor template,
// one multiplier step apart (1, 1 + step, ...), makes some of them dangerous, puts the top piece
// above the last and hands itself to the level panel. The character ends it through FinisherEnd.
class Building : public engine::Behaviour {
 public:
  // Authored with the level.
  engine::Ref<Varko::UI::Panels::ILevelHud> level;
  engine::Template floorPrefab;   // its root carries a BuildingLevel
  engine::Template finishPrefab;  // the top piece, with the BuildingRoof
  float floorHeight = 0.0f;       // in the building's unscaled units
  int floorCount = 0;
  int multPerFloor = 0;
  std::vector<engine::Color> colors;  // by floor index

  void Start() override;

  // Creates the floors (bottom first) and the top piece as children of the building. Floors 0 and
  // 1 are safe and a dangerous floor is always followed by a safe one; each other floor is
  // dangerous with probability one half.
  void BuildSkyscrapper();
  // Stops every trap and starts the confetti of the floor reached last, if any.
  void FinisherEnd();
  void DisableTraps();
  void SetLastFloor(BuildingLevel* lastFloor);
  // colors[i]; an index outside the list gives the last colour, an empty list black.
  engine::Color GetFloorColor(int i) const;

  const std::vector<engine::Ref<BuildingLevel>>& Floors() const { return _floors; }
  BuildingLevel* LastFloor() const { return _lastFloor.Get(); }
  // The top piece once built.
  engine::GameObject* Top() const { return _top.Get(); }

 private:
  engine::Ref<BuildingLevel> _lastFloor;
  std::vector<engine::Ref<BuildingLevel>> _floors;
  engine::Ref<engine::GameObject> _top;
  mutable bool _warnedNoColors = false;
};

}  // namespace Varko::Environment::Finisher
