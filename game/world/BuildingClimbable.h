#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Varko::Environment::Finisher {

class BuildingLevel;

// The trigger zone of a floor's facade. Every entry of the climber counts: it starts (or goes on
// with) the climb, sets the floor's multiplier and makes the floor the building's last floor, so
// sliding back into a lower floor lowers the multiplier again.
class BuildingClimbable : public engine::Behaviour {
 public:
  engine::Ref<BuildingLevel> ownFloor;

  void SetMultiplier(int multiplier) { _ownMultiplier = multiplier; }
  void OnTriggerEnter(engine::Collider& other) override;
  int OwnMultiplier() const { return _ownMultiplier; }

 private:
  int _ownMultiplier = 0;
};

}  // namespace Varko::Environment::Finisher
