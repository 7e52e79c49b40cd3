#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/AnimStopAction.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace Varko::Player {
class PlayerCore;
}

namespace Varko::Environment::Finisher {

// A trap behind a window, driven by its animation: while "Active" is true the attack raises the
// hitbox (the relay's Action1) and lowers it again (Action2); a climber inside the trap's trigger
// is hurt when it enters with the hitbox raised and at every raise while it stays.
class BuildingTrap : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> ownAnim;
  engine::Ref<TAK::Common::AnimStopAction> animEvents;

  void Awake() override;
  void OnDestroy() override;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void SetActive(bool active);
  void ActivateHitbox();
  void DeactivateHitbox();

  bool IsActive() const;
  bool HitboxRaised() const { return _activeHitbox; }

 private:
  bool _activeHitbox = false;
  engine::Ref<Player::PlayerCore> _passingPlayer;
};

}  // namespace Varko::Environment::Finisher
