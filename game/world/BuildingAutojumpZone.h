#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Varko::Environment::Finisher {

class Building;

// The zone in front of the finisher that takes the climber over: its first entry sends the
// climber to the zone's own position (which lies in floor 0's climbable zone) and hands the
// building's end to it. Later entries (a climber knocked back into it) change nothing.
class BuildingAutojumpZone : public engine::Behaviour {
 public:
  engine::Ref<Building> building;

  void OnTriggerEnter(engine::Collider& other) override;

  bool Used() const { return _used; }

 private:
  bool _used = false;
};

}  // namespace Varko::Environment::Finisher
