#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Varko::Environment::Finisher {

class Building;
class BuildingClimbable;
class BuildingTrap;
class BuildingWindow;

// One floor of the finisher: six windows with a trap behind each (indices 0-2 one side, 3-5 the
// other), the climbable zone of its facade and a side panel with its multiplier. Once the climber
// has reached it, the side panel fades to the floor's colour, 5 % of the way per physics step.
class BuildingLevel : public engine::Behaviour {
 public:
  // Authored on the floor template.
  std::vector<engine::Ref<BuildingWindow>> windows;
  std::vector<engine::Ref<BuildingTrap>> traps;
  engine::Ref<BuildingClimbable> climbable;
  engine::Ref<engine::Image> sideImage;
  engine::Ref<engine::Text> sideText;
  std::vector<engine::Ref<engine::GameObject>> confetti;

  static constexpr int kWindowsPerSide = 3;

  void SetMultiplier(int multiplier);
  void SetClearColor(engine::Color color);
  void SetBuilding(Building* building);
  // Breaks the three windows of one side, picked at random, and activates the traps behind them.
  // A floor with fewer than six windows or traps stays safe (with a warning).
  void SetDanger();
  void StopTraps();
  void StartConfetti();
  // The climber has reached this floor: it becomes the building's last floor.
  void Cleared();

  void FixedUpdate() override;

  int OwnMultiplier() const { return _ownMultiplier; }
  bool IsCleared() const { return _cleared; }
  engine::Color ClearedColor() const { return _clearedColor; }
  Building* GetBuilding() const { return _building.Get(); }

 private:
  engine::Ref<Building> _building;
  engine::Color _clearedColor;
  bool _cleared = false;
  int _ownMultiplier = 0;
};

}  // namespace Varko::Environment::Finisher
