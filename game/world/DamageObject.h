#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace Varko::Environment {

// An obstacle that hurts the climber and throws it up and away from itself along the course (to
// +z when level with it).
class DamageObject : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Varko::Environment
