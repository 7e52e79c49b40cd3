// The controller's side of the finisher: the approach that carries the climber onto the
// building, the climb up its wall while the finger is held (spending energy each step), the
// knock-down a trap's hit causes there, and the glide onto the roof's attach point. A climb
// never dies of a hit; it ends in a hang or a victory (PlayerCoreEndings.cpp).
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ILevelHud.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerAnimParams.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerPose.h"

namespace Varko::Player {

namespace {

using engine::Quaternion;
using engine::Vector3;
using namespace PlayerAnimParams;

constexpr const char* kClimbTip = "HOLD TO CLIMB";

// Animator speeds of the climbing pose: moving up, and still.
constexpr float kClimbAnimSpeed = 2.0f;
constexpr float kStillAnimSpeed = 0.0f;
// A knock-down slides the climber down this far a step at first, and recovers towards still.
constexpr float kKnockDownSlide = 0.7f;
constexpr float kKnockDownRecovery = 0.03f;
constexpr float kKnockDownDamping = 0.98f;

constexpr float kAttachFollow = 0.08f;

}  // namespace

void PlayerCore::SetJumpTarget(Vector3 target) {
  if (_dead) return;
  _jumpTarget = target;
  _controlAllowed = false;
}

void PlayerCore::SetFinisherTop(float height) {
  if (_cam) _cam->SetClimbCeiling(height);
}

void PlayerCore::SetScoreMultiplier(int multiplier) {
  if (level && !_dead) level->SetScoreMultiplier(multiplier);
}

void PlayerCore::SetAttachPoint(engine::Transform* attachPoint) {
  if (!_dead) _attachPoint = attachPoint;
}

void PlayerCore::StartClimbing() {
  if (_climbing || _dead) return;
  // The rope would hold the climber back from the wall.
  hook->HookRelease();
  energyMeter->WallOffset();
  if (level) level->SetTutorial(kClimbTip);
  if (_cam) {
    _cam->SetSyncHeight(true);
    _cam->DeactivateWind();
  }
  _climbing = true;
  _controlAllowed = true;
  ownRigidbody->SetUseGravity(false);
  ownRigidbody->SetVelocity(Vector3::zero());
  // Onto the climbing line the approach was heading for: stopped where it first touched the
  // wall's zones, a climber that shrinks as it spends energy would lose touch with the floors
  // above and their multipliers.
  if (_jumpTarget != Vector3::zero()) {
    Vector3 onLine = ownRigidbody->Position();
    onLine.z = _jumpTarget.z;
    ownRigidbody->SetPosition(onLine);
  }
  pose->OnWall();
  ownAnim->SetBool(kClimbing, true);
  ownAnim->SetBool(kFlight, false);
  // A finger held through the approach climbs at once.
  _climbDirection = engine::Input::GetMouseButton(0) ? 1.0f : 0.0f;
  ownAnim->SetSpeed(_climbDirection > 0.0f ? kClimbAnimSpeed : kStillAnimSpeed);
}

void PlayerCore::ClimbInput(bool pressed, bool released) {
  if (pressed && _climbDirection == 0.0f) {
    _climbDirection = 1.0f;
    ownAnim->SetSpeed(kClimbAnimSpeed);
  }
  if (released && _climbDirection == 1.0f) {
    if (level) level->DismissTutorial();
    _climbDirection = 0.0f;
    ownAnim->SetSpeed(kStillAnimSpeed);
  }
}

void PlayerCore::ClimbTick() {
  if (!_climbing) return;
  const Vector3 position = ownRigidbody->Position();
  if (_climbDirection > 0.0f) {
    ownRigidbody->MovePosition(position + Vector3::up() * (_climbDirection * climbingSpeed));
    _energy -= energyConsumption;
    if (_energy <= 0.0f) {
      _climbDirection = 0.0f;
      FinisherHang();
    }
    UpdateScale();
  } else if (_climbDirection < 0.0f) {
    ownRigidbody->MovePosition(position + Vector3::up() * (_climbDirection * kKnockDownSlide));
    _climbDirection = std::min(0.0f, (_climbDirection + kKnockDownRecovery) * kKnockDownDamping);
  }
}

void PlayerCore::AttachTick() {
  if (!_attachPoint) return;
  engine::Transform& own = transform();
  own.SetPosition(Vector3::Lerp(own.Position(), _attachPoint->Position(), kAttachFollow));
  own.SetRotation(Quaternion::Slerp(own.Rotation(), _attachPoint->Rotation(), kAttachFollow));
}

}  // namespace Varko::Player
