#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Collider;
}

namespace Varko::Environment {

// A zone that ends the run, such as the street below the course: it kills at any energy, while
// invulnerable and during the finisher climb.
class DeathBox : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Varko::Environment
