/*
 * Turns the hook's state into the climber's drawn pose. SwingStep, FreeStep and OnWall turn the
 * body, while LateUpdate places the tail for the frame. The two sides share the resting turn,
 * which OnWall replaces and LateUpdate eases toward. The hook callbacks registered in Awake supply
 * the rest: firing stores the full distance of the shot, attaching sets the flag that ends the
 * gradual straightening.
 */
#include "game/player/PlayerPose.h"

#include <cmath>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Interpolation.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/TailPose.h"

namespace Varko::Player {

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// The body turns 5 % of the remaining way to its pose each physics step.
constexpr float kRotatorFollow = 0.05f;
// The tail's resting pose on the wall.
constexpr Vector3 kWallTailEuler{-240.0f, -4.0f, 4.0f};

}  // namespace

void PlayerPose::Awake() {
  SKYSWING_ASSERT(core, gameObject().Path() + ": the pose has no controller");
  SKYSWING_ASSERT(core->varkoRotator && core->tailCore && core->hook,
                  gameObject().Path() + ": the pose needs the controller's rotator, tail and hook");
  core->hook->OnHookFire([this] { ShotFired(); });
  core->hook->OnHookAttach([this] { HookAttached(); });
  _defaultTailRotation = core->tailCore->transform().Rotation();
}

// Without a target the old distance stays; LateUpdate reads it only while there is a target.
void PlayerPose::ShotFired() {
  _tailStraight = false;
  const PlayerHook& hook = *core->hook;
  if (hook.hookTarget) _targetDistance = Vector3::Distance(hook.hookConnector->Position(), hook.hookTarget->Position());
}

void PlayerPose::SwingStep(float lastJumpDirection) {
  const PlayerHook& hook = *core->hook;
  if (!hook.hookTarget) return;
  engine::Transform& rotator = *core->varkoRotator;
  const float h = hook.GetHeightRatio();
  // Both ends are the same turn, but the lerp from 90 reaches them by opposite ways round. A
  // height ratio of -1 gives 90 and +1 gives -90 or 270, while 0 gives 0 with the target behind in
  // z and 180 otherwise.
  const float end = rotator.Position().z > hook.hookTarget->Position().z ? -90.0f : 270.0f;
  const float pitch = Mathf::Lerp(90.0f, end, h * 0.5f + 0.5f);
  const Quaternion goal = Quaternion::Euler(pitch, 0.0f, lastJumpDirection > 0.0f ? 0.0f : 180.0f);
  rotator.SetRotation(Quaternion::Slerp(rotator.Rotation(), goal, kRotatorFollow));
}

void PlayerPose::FreeStep() {
  engine::Transform& rotator = *core->varkoRotator;
  rotator.SetRotation(Quaternion::Slerp(rotator.Rotation(), Quaternion::identity(), kRotatorFollow));
}

// The body snaps upright at once, but the tail just gets a new resting turn, which LateUpdate then
// approaches over several frames.
void PlayerPose::OnWall() {
  _defaultTailRotation = Quaternion::Euler(kWallTailEuler);
  core->varkoRotator->SetRotation(Quaternion::identity());
}

void PlayerPose::LateUpdate() {
  engine::SkinnedMeshRenderer& tailMesh = *core->tailCore;
  engine::Transform& tail = tailMesh.transform();
  const PlayerHook& hook = *core->hook;
  if (hook.hookTarget) {
    const engine::Rigidbody& connector = *hook.hookConnector;
    // From where the tail is drawn (the body between physics steps) to where the rope is held.
    const Vector3 toConnector = connector.Position() - engine::Interpolation::DrawnPosition(tail);
    const float distance = toConnector.Magnitude();
    // A vector of almost no length has no direction to look along, so the tail keeps its last
    // turn.
    if (distance > 1e-5f) tail.SetRotation(Quaternion::LookRotation(toConnector));
    const float ownScale = core->transform().LocalScale().x;
    // Dividing by the climber's own scale cancels what the tail inherits from it: 10 units at
    // scale 2 give 10 * 0.104 / 2 = 0.52.
    tail.SetLocalScale({TailPose::kScale, TailPose::kScale, distance * TailPose::kLengthScale / ownScale});
    float straightness = TailPose::kStraightWeight;
    if (!_tailStraight && _targetDistance > 0.0f) {
      const float left = Vector3::Distance(connector.Position(), hook.hookTarget->Position());
      // The share of the shot already covered: fired from 8 units away with 2 left, (8 - 2) / 8 *
      // 100 = 75.
      straightness = (_targetDistance - left) / _targetDistance * TailPose::kStraightWeight;
    }
    tailMesh.SetBlendShapeWeight(0, straightness);
    return;
  }
  // The share of the way back this frame, so that kCurlLeft is left after kCurlTime.
  const float relax = 1.0f - std::pow(TailPose::kCurlLeft, engine::Time::DeltaTime() / TailPose::kCurlTime);
  // A frame of 0.05 s leaves about 0.37 of the way, and three of them 0.37 cubed, about 0.05, the
  // same as one frame of 0.15 s.
  tailMesh.SetBlendShapeWeight(0, Mathf::Lerp(tailMesh.GetBlendShapeWeight(0), TailPose::kRestWeight, relax));
  tail.SetRotation(Quaternion::Slerp(tail.Rotation(), _defaultTailRotation, relax));
  _defaultTailRotation = _defaultTailRotation * Quaternion::Euler(0.0f, 0.0f, 1.0f);
  tail.SetLocalScale(Vector3::Lerp(tail.LocalScale(), Vector3::one() * TailPose::kScale, relax));
}

}  // namespace Varko::Player
