#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/core/Action.h"

namespace engine {
class Transform;
}
namespace Varko::Environment::Finisher {
class Building;
}

namespace Varko::UI::Panels {

// What the level's world and climber may ask of the level's flow and HUD: the one way down from
// world/ and player/ to level_ui/, which implements it (LevelPanel). Held as
// engine::Ref<ILevelHud>; the scene builder sets it.
class ILevelHud {
 public:
  virtual ~ILevelHud() = default;

  // The character, on its first frame, and the finisher building once it has built its floors.
  virtual void SetPlayer(engine::Transform* playerTransform) = 0;
  virtual void SetBuilding(Varko::Environment::Finisher::Building* building) = 0;
  // Called once when the level opens for play; one added after that is never called.
  virtual void SetOnGameAllowed(TAK::Action onAllowed) = 0;
  // The finisher's colour for a floor; opaque black while no building is known.
  virtual engine::Color GetFloorColor(int floor) const = 0;

  // The first-run tutorial's tips.
  virtual bool InnateTutorialRequired() const = 0;
  virtual void SetTutorial(const std::string& tip) = 0;
  virtual void DismissTutorial() = 0;
  virtual void SetFinalTutorial(bool final) = 0;
  // The level has ended: the tip box goes and no tip shows again in this level. The tutorial's
  // record stays as it stands (an unanswered final tip does not complete it).
  virtual void HideTutorial() = 0;

  // What the character picked and how the level ends.
  virtual void UpdateCoins(int levelCoins) = 0;
  virtual void KeyCollected() = 0;
  virtual void SetScoreMultiplier(int multiplier) = 0;
  virtual void PlayerWin(int rewardCoin) = 0;
  virtual void PlayerLoss() = 0;
  // The climb ended on the roof (before PlayerWin): the win earns all its stars.
  virtual void SetRoofReached() {}
  // The stars the climb has earned so far, by the floor reached or the roof (what the win window
  // will show).
  virtual int StarsEarned() const = 0;
};

}  // namespace Varko::UI::Panels
