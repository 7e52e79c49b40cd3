/*
 * Runs a hook shot through three states, from untargeted through approaching to held, and back.
 * FireHook or an authored target starts it in SetTarget, and FixedUpdate then flies the connector
 * until HoldHookCheck catches the point and turns the joints into a rope. Each way of letting go
 * here ends in HookRelease, which frees the joints and clears the target, and subscribers hear of
 * each change through the events.
 */
#include "game/player/PlayerHook.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerTargetTracker.h"

namespace Varko::Player {

namespace {

using engine::ConfigurableJointMotion;
using engine::Vector3;

// A thorny grab point throws the climber up and away from itself.
constexpr Vector3 kThornKnockback{0.0f, 2.5f, 1.0f};
constexpr float kThornKnockbackScale = 8.0f;

}  // namespace

void PlayerHook::Awake() {
  // all_of holds for an empty list, so emptiness is tested separately: GetLength reads the first
  // joint unconditionally.
  const bool joints = !attachJoints.empty() && std::all_of(attachJoints.begin(), attachJoints.end(),
                                                           [](const auto& joint) { return static_cast<bool>(joint); });
  SKYSWING_ASSERT(core && hookConnector && joints,
                  gameObject().Path() + ": the hook needs its controller, its connector and its joints");
}

void PlayerHook::FireHook() {
  if (ownState != HookState::Untargeted) return;
  _targetDamaging = core->tracker->GetTargetDamaging();
  SetTarget(core->tracker->GetTarget());
}

void PlayerHook::SetTarget(engine::Transform* target) {
  if (!target) return;
  hookTarget = target;
  ownState = HookState::Approaching;
  _grabbed = target->gameObject().GetComponent<Environment::Grabbable>();
  _onHookFire.Raise();
}

void PlayerHook::HookRelease() {
  if (ownState == HookState::Untargeted) return;
  // Pre-release subscribers still see the target and state of the shot. The state is not yet
  // Untargeted, so calling HookRelease from one would recurse.
  _onHookPrelease.Raise();
  if (_grabbed) _grabbed->SetTailring(false);
  for (const auto& joint : attachJoints) {
    joint->SetXMotion(ConfigurableJointMotion::Free);
    joint->SetYMotion(ConfigurableJointMotion::Free);
    joint->SetZMotion(ConfigurableJointMotion::Free);
    joint->SetAngularYMotion(ConfigurableJointMotion::Free);
    joint->SetAngularZMotion(ConfigurableJointMotion::Free);
  }
  hookTarget = nullptr;
  ownState = HookState::Untargeted;
  // Raised once the state is cleared, so a subscriber may fire the next shot at once.
  _onHookRelease.Raise();
}

// A press while the connector is still flying does nothing; DropHook cancels that shot too.
void PlayerHook::ToggleHook() {
  if (ownState == HookState::Held) HookRelease();
  else if (ownState == HookState::Untargeted) FireHook();
}

void PlayerHook::DropHook() {
  if (ownState == HookState::Approaching || ownState == HookState::Held) HookRelease();
}

void PlayerHook::HookInterrupt() { HookRelease(); }

// This class writes the limit only at a catch and while reeling, so between ropes it is still the
// last rope's length.
float PlayerHook::GetLength() const { return attachJoints.front()->LinearLimit().limit; }

float PlayerHook::GetHeightRatio() const {
  const float length = GetLength();
  if (!hookTarget || length <= 0.0f) return 0.0f;
  return (CharacterPosition().y - hookTarget->Position().y) / length;
}

void PlayerHook::Start() {
  if (hookTarget) SetTarget(hookTarget.Get());
}

void PlayerHook::FixedUpdate() {
  // A shot whose grab point has gone is over.
  if (ownState != HookState::Untargeted && !hookTarget) HookRelease();
  switch (ownState) {
    case HookState::Untargeted:
      PinConnector(transform().Position());
      break;
    case HookState::Approaching: {
      const Vector3 toTarget = hookTarget->Position() - hookConnector->Position();
      // The step is not cut to the distance left: from 3 units away, a speed of 4 lands 1 unit
      // past the point, still within reach. A speed above twice kCatchDistance could leap over the
      // catch range.
      PinConnector(hookConnector->Position() + toTarget.Normalized() * hookSpeed);
      HoldHookCheck();
      break;
    }
    case HookState::Held: {
      // The connector rides under the climber, whose moves this step would carry it off the point.
      PinConnector(hookTarget->Position());
      const float length = Rope().Reeled(GetLength());
      if (length != GetLength()) {
        engine::SoftJointLimit limit = attachJoints.front()->LinearLimit();
        limit.limit = length;
        for (const auto& joint : attachJoints) joint->SetLinearLimit(limit);
      }
      break;
    }
  }
}

void PlayerHook::Update() {
  // A moving grab point carries the rope with it.
  if (ownState == HookState::Held && hookTarget) PinConnector(hookTarget->Position());
}

void PlayerHook::HoldHookCheck() {
  // The connector's transform is where it is now; its body follows only at the physics step.
  if (Vector3::Distance(hookTarget->Position(), hookConnector->transform().Position()) > kCatchDistance) return;
  ownState = HookState::Held;
  // Subscribers run before the rope is measured, so GetLength still gives the old limit, and they
  // must not release, since hookTarget is read below.
  _onHookAttached.Raise();
  if (_grabbed) _grabbed->SetTailring(true);
  // Pinned before measuring, so the rope runs from the point itself: caught 2 units short in line
  // with a climber 10 away, it would otherwise measure 8.
  PinConnector(hookTarget->Position());
  const float distance = Vector3::Distance(hookConnector->transform().Position(), CharacterPosition());
  const engine::SoftJointLimit limit{Rope().Caught(distance), 0.0f, 0.0f};
  for (const auto& joint : attachJoints) {
    joint->SetLinearLimit(limit);
    joint->SetXMotion(ConfigurableJointMotion::Locked);
    joint->SetYMotion(ConfigurableJointMotion::Limited);
    joint->SetZMotion(ConfigurableJointMotion::Limited);
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
  }
  if (_targetDamaging) {
    // Side is the climber's side of the point along z: at z 3 against a point at 5 it is -1, and
    // the scaled knockback is (0, 20, -8). Hurt comes last because it costs the climber its grip.
    const float side = engine::Mathf::Sign(CharacterPosition().z - hookTarget->Position().z);
    const Vector3 knockback{kThornKnockback.x, kThornKnockback.y, kThornKnockback.z * side};
    core->Hurt(knockback * kThornKnockbackScale);
  }
}

Vector3 PlayerHook::CharacterPosition() const {
  const engine::Transform* parent = transform().Parent();
  return parent ? parent->Position() : transform().Position();
}

void PlayerHook::PinConnector(Vector3 position) { hookConnector->transform().SetPosition(position); }

}  // namespace Varko::Player
