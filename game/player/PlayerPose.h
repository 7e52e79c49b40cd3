#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace Varko::Player {

class PlayerCore;

// How the climber is drawn, on its root beside the controller: the body's turn on
// `varkoRotator` and the tail, which is the visible rope. While a shot is out the tail points at
// the hook's connector and stretches to it, straightening as the shot nears its grab point;
// without one it curls back within 0.15 s to a resting pose that keeps turning slowly. Nothing here moves the
// body or touches the physics.
class PlayerPose : public engine::Behaviour {
 public:
  // Authored on the climber's template; the pose reads the controller's body, tail and hook.
  engine::Ref<PlayerCore> core;

  // A physics step of a held swing: the body leans with the rope, towards the side of the last
  // jump (`lastJumpDirection` > 0: right).
  void SwingStep(float lastJumpDirection);
  // A physics step without a held rope: the body turns back upright.
  void FreeStep();
  // On the finisher's wall: upright, the tail resting against the wall.
  void OnWall();

  void Awake() override;
  void LateUpdate() override;

 private:
  void ShotFired();
  void HookAttached() { _tailStraight = true; }

  engine::Quaternion _defaultTailRotation;
  bool _tailStraight = false;     // the hook holds: the tail is drawn fully straight
  float _targetDistance = 0.0f;  // from the connector to its target when the shot was fired
};

}  // namespace Varko::Player
