#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace Varko::Environment {

// A banana, coin or key on the course, taken once when the climber touches it: "Appear" goes off
// (its animation hides it) and the effect shows. The pickup itself stays where it is.
class Pickup : public engine::Behaviour {
 public:
  enum class PickupType { Banana = 0, Coin = 1, Key = 2 };
  // One more than the last type: content's table of pickup kinds must have a row for each.
  static constexpr int kPickupTypeCount = 3;

  engine::Ref<engine::GameObject> vfx;  // optional
  engine::Ref<engine::Animator> ownAnim;
  PickupType ownType = PickupType::Banana;

  void OnTriggerEnter(engine::Collider& other) override;

  bool IsCollected() const { return _isCollected; }

 private:
  bool _isCollected = false;
};

}  // namespace Varko::Environment
