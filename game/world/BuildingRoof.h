#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace Varko::Environment::Finisher {

// The top piece of the finisher. A climber that reaches it wins: the roof rises ("Risen") with the
// climber drawn onto its attach point, and the confetti goes off.
class BuildingRoof : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> ownAnim;
  engine::Ref<engine::Transform> attachPoint;
  std::vector<engine::Ref<engine::GameObject>> confetti;

  void OnTriggerEnter(engine::Collider& other) override;
  void StartConfetti();
};

}  // namespace Varko::Environment::Finisher
