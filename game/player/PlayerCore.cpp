#include "game/player/PlayerCore.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Interpolation.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerTargetTracker.h"
#include "game/player/TailPose.h"
#include "game/level_ui/LevelPanel.h"

namespace Varko::Player {

bool PlayerCore::multiplySpeed = false;

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

constexpr const char* kFlight = "Flight";
constexpr const char* kClimbing = "Climbing";
constexpr const char* kPrevictory = "Previctory";
constexpr const char* kVictory = "Victory";

// Size and body shapes follow the energy up to these.
constexpr float kSizeEnergyCap = 20.0f;
constexpr float kSizePerEnergy = 0.04f;
constexpr float kBaseSize = 1.1f;
constexpr float kBlendPerEnergy = 4.0f;
constexpr float kBlendCap = 120.0f;

constexpr float kHitCost = 5.0f;
constexpr int kMostDroppedBananas = 5;
constexpr float kBananaUp = 40.0f;
constexpr float kBananaOut = 15.0f;
constexpr float kBananaLife = 3.0f;

// Invulnerability so long that it does not run out within a level.
constexpr float kDeadInvulnerability = 999999.0f;
constexpr float kEndedInvulnerability = 999.0f;

// The body turns 5 % of the remaining way to its pose each physics step.
constexpr float kRotatorFollow = 0.05f;
// Above this height ratio a swing towards the finisher lets go by itself.
constexpr float kAutoJumpHeight = -0.8f;
// Units a physics step the climber is carried towards the jump target.
constexpr float kJumpPull = 1.0f;
// Faster than this along z, the wind blows.
constexpr float kWindSpeed = 20.0f;

// The testers' jump boost.
constexpr float kBoostBase = 2.0f;
constexpr float kBoostFactor = 0.4f;
constexpr float kBoostForward = 2.5f;

constexpr const char* kStartTip = "TAP TO START";
constexpr const char* kSwingTip = "HOLD TO SWING";
constexpr const char* kReleaseTip = "RELEASE TO JUMP";
constexpr const char* kClimbTip = "HOLD TO CLIMB";
constexpr float kTutorialDelay = 0.5f;
constexpr float kFrozenTimeScale = 0.0001f;
constexpr float kWinDelay = 3.0f;

// The climb: animator speeds of the pose, the knock-down's slide and its recovery per step.
constexpr float kClimbAnimSpeed = 2.0f;
constexpr float kStillAnimSpeed = 0.0f;
constexpr float kEndedAnimSpeed = 1.0f;
constexpr float kKnockDownSlide = 0.7f;
constexpr float kKnockDownRecovery = 0.03f;
constexpr float kKnockDownDamping = 0.98f;
// The tail's resting pose on the wall.
constexpr Vector3 kWallTailEuler{-240.0f, -4.0f, 4.0f};

constexpr float kAttachFollow = 0.08f;

}  // namespace

// ---- creation and first frame ----------------------------------------------------------------

void PlayerCore::Awake() {
  multiplySpeed = false;
  if (hook) {
    hook->OnHookFire([this] { DisableTargetPaint(); });
    hook->OnHookRelease([this] { EnableTargetPaint(); });
    hook->OnHookPrelease([this] { JumpAngleBoost(); });
    hook->OnHookAttach([this] { HookAttached(); });
  }
  // Only the level panel opens the level; the level may open before this climber's first frame.
  if (level) {
    level->SetOnGameAllowed([self = engine::Ref<PlayerCore>(this)] {
      if (self) self->_controlAllowed = true;
    });
  }
  if (tailCore) _defaultTailRotation = tailCore->transform().Rotation();
  // The climber hangs still until the first tap.
  if (ownRigidbody) ownRigidbody->SetUseGravity(false);
}

void PlayerCore::Start() {
  if (energyMeter) energyMeter->SetValue(_energy, engine::Color::black());
  if (level) level->SetPlayer(&transform());
  UpdateScale();
  if (level) level->SetTutorial(kStartTip);
}

// ---- input -----------------------------------------------------------------------------------

void PlayerCore::Update() {
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  if (!pressed && !released) return;
  RunInput(pressed, released);
}

void PlayerCore::RunInput(bool pressed, bool released) {
  if (!_controlAllowed) return;
  if (_climbing) {
    ClimbInput(pressed, released);
    return;
  }
  if (pressed) {
    if (level) level->DismissTutorial();
    if (_pendingTip) {
      StopCoroutine(_pendingTip);
      _pendingTip = {};
    } else {
      if (!_playerStarted) {
        if (ownRigidbody) ownRigidbody->SetUseGravity(true);
        _playerStarted = true;
      }
      const bool tutorial = level && level->InnateTutorialRequired();
      if (!_releaseTutorialFired && _swingTutorialFired && tutorial) {
        _releaseTutorialFired = true;
        _pendingTip = StartCoroutine(DelayedReleaseTutorial());
      }
      if (_swingTutorialFired || !tutorial) {
        if (hook) hook->FireHook();
        engine::Time::SetTimeScale(1.0f);
      } else {
        _swingTutorialFired = true;
        _pendingTip = StartCoroutine(DelayedSwingTutorial());
      }
    }
  }
  if (released) {
    if (hook) hook->HookRelease();
    if (_releaseTutorialFired && level && level->InnateTutorialRequired()) level->DismissTutorial();
  }
}

engine::Routine PlayerCore::DelayedSwingTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  _pendingTip = {};
  if (!_controlAllowed) co_return;
  if (level) level->SetTutorial(kSwingTip);
  // All but frozen until the next press.
  engine::Time::SetTimeScale(kFrozenTimeScale);
}

engine::Routine PlayerCore::DelayedReleaseTutorial() {
  co_await engine::WaitForSeconds{kTutorialDelay};
  _pendingTip = {};
  if (!_controlAllowed || !level) co_return;
  level->SetFinalTutorial(true);
  level->SetTutorial(kReleaseTip);
}

void PlayerCore::ClimbInput(bool pressed, bool released) {
  if (pressed && _climbDirection == 0.0f) {
    _climbDirection = 1.0f;
    if (ownAnim) ownAnim->SetSpeed(kClimbAnimSpeed);
  }
  if (released && _climbDirection == 1.0f) {
    if (level) level->DismissTutorial();
    _climbDirection = 0.0f;
    if (ownAnim) ownAnim->SetSpeed(kStillAnimSpeed);
  }
}

// ---- physics step ----------------------------------------------------------------------------

void PlayerCore::FixedUpdate() {
  HookTick();
  ClimbTick();
  AttachTick();
  if (_invul > 0.0f) _invul -= engine::Time::FixedDeltaTime();
  if (ownRigidbody) ownRigidbody->SetVelocity(Vector3::ClampMagnitude(ownRigidbody->Velocity(), speedLimit));
}

void PlayerCore::HookTick() {
  if (!ownRigidbody) return;
  if (!_climbing && hook) {
    if (hook->ownState == HookState::Held && hook->hookTarget) {
      Vector3 velocity = ownRigidbody->Velocity();
      velocity += velocity.Normalized() * velocityBoost;
      ownRigidbody->SetVelocity(velocity);
      // The rope is rigid: the climber is put back at its length.
      const Vector3 target = hook->hookTarget->Position();
      ownRigidbody->SetPosition(target + (ownRigidbody->Position() - target).Normalized() * hook->GetLength());
      EulerRotationTick();
      if (hook->GetHeightRatio() > kAutoJumpHeight && _jumpTarget != Vector3::zero() && velocity.z > 0.0f) {
        hook->HookRelease();
      }
    } else {
      if (varkoRotator) {
        varkoRotator->SetRotation(Quaternion::Slerp(varkoRotator->Rotation(), Quaternion::identity(), kRotatorFollow));
      }
      if (tracker) tracker->MakeTarget(Mathf::Sign(ownRigidbody->Velocity().z) > 0.0f);
      if (_jumpTarget != Vector3::zero()) {
        const Vector3 position = ownRigidbody->Position();
        ownRigidbody->SetPosition(position + (_jumpTarget - position).Normalized() * kJumpPull);
      }
    }
  }
  if (_cam) {
    const float speed = ownRigidbody->Velocity().z;
    if (Mathf::Abs(speed) > kWindSpeed) _cam->ActivateWind(speed > 0.0f);
    else _cam->DeactivateWind();
  }
}

void PlayerCore::EulerRotationTick() {
  if (!varkoRotator || !hook->hookTarget) return;
  const float h = hook->GetHeightRatio();
  const float end = varkoRotator->Position().z > hook->hookTarget->Position().z ? -90.0f : 270.0f;
  const float pitch = Mathf::Lerp(90.0f, end, h * 0.5f + 0.5f);
  const Quaternion goal = Quaternion::Euler(pitch, 0.0f, _lastJumpDirection > 0.0f ? 0.0f : 180.0f);
  varkoRotator->SetRotation(Quaternion::Slerp(varkoRotator->Rotation(), goal, kRotatorFollow));
}

void PlayerCore::ClimbTick() {
  if (!_climbing || !ownRigidbody) return;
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

// ---- hook events -----------------------------------------------------------------------------

void PlayerCore::DisableTargetPaint() {
  _tailStraight = false;
  if (tracker) tracker->PaintTargets(false);
  if (ownAnim) ownAnim->SetBool(kFlight, false);
  if (hook && hook->hookTarget && hook->hookConnector) {
    _targetDistance = Vector3::Distance(hook->hookConnector->Position(), hook->hookTarget->Position());
  }
}

void PlayerCore::HookAttached() { _tailStraight = true; }

void PlayerCore::JumpAngleBoost() {
  if (!ownRigidbody) return;
  Vector3 velocity = ownRigidbody->Velocity();
  if (multiplySpeed) {
    velocity *= std::max(1.0f, (kBoostBase - hook->GetHeightRatio()) * kBoostFactor);
    velocity += transform().Forward() * kBoostForward;
    ownRigidbody->SetVelocity(velocity);
  }
  _lastJumpDirection = Mathf::Sign(velocity.z);
  if (_cam) _cam->SetCamSide(_lastJumpDirection > 0.0f);
}

void PlayerCore::EnableTargetPaint() {
  if (tracker) tracker->PaintTargets(true);
  if (ownAnim) ownAnim->SetBool(kFlight, true);
}

// ---- tail ------------------------------------------------------------------------------------

void PlayerCore::LateUpdate() { TailTick(); }

void PlayerCore::TailTick() {
  if (!tailCore) return;
  engine::Transform& tail = tailCore->transform();
  engine::Rigidbody* connector = hook ? hook->hookConnector.Get() : nullptr;
  if (hook && hook->hookTarget && connector) {
    // From where the tail is drawn (the body between physics steps) to where the rope is held.
    const Vector3 toConnector = connector->Position() - engine::Interpolation::DrawnPosition(tail);
    const float distance = toConnector.Magnitude();
    if (distance > 1e-5f) tail.SetRotation(Quaternion::LookRotation(toConnector));
    const float ownScale = transform().LocalScale().x;
    tail.SetLocalScale({TailPose::kScale, TailPose::kScale, distance * TailPose::kLengthScale / ownScale});
    float straightness = TailPose::kStraightWeight;
    if (!_tailStraight && _targetDistance > 0.0f) {
      const float left = Vector3::Distance(connector->Position(), hook->hookTarget->Position());
      straightness = (_targetDistance - left) / _targetDistance * TailPose::kStraightWeight;
    }
    tailCore->SetBlendShapeWeight(0, straightness);
    return;
  }
  tailCore->SetBlendShapeWeight(0, Mathf::Lerp(tailCore->GetBlendShapeWeight(0), TailPose::kRestWeight, TailPose::kRelax));
  tail.SetRotation(Quaternion::Slerp(tail.Rotation(), _defaultTailRotation, TailPose::kRelax));
  _defaultTailRotation = _defaultTailRotation * Quaternion::Euler(0.0f, 0.0f, 1.0f);
  tail.SetLocalScale(Vector3::Lerp(tail.LocalScale(), Vector3::one() * TailPose::kScale, TailPose::kRelax));
}

// ---- energy, hits and death ------------------------------------------------------------------

void PlayerCore::UpdateScale() {
  const float size = std::min(kSizeEnergyCap, _energy) * kSizePerEnergy + kBaseSize;
  transform().SetLocalScale({size, size, size});
  if (ownMesh) {
    const float weight = std::min(kBlendCap, _energy * kBlendPerEnergy);
    ownMesh->SetBlendShapeWeight(0, weight);
    ownMesh->SetBlendShapeWeight(1, weight);
  }
  if (energyMeter) {
    // The colour of the floor this much energy would climb to.
    const engine::Color color =
        level ? level->GetFloorColor(Mathf::FloorToInt(_energy / _energyPerFloor)) : engine::Color::black();
    energyMeter->SetValue(_energy, color);
    energyMeter->UpdateScale();
  }
}

void PlayerCore::Hurt(Vector3 knockback) {
  // On the wall a knockback would carry the climber off for good: the climb has no gravity.
  if (knockback != Vector3::zero() && !_climbing && ownRigidbody) ownRigidbody->SetVelocity(knockback);
  if (hook) hook->HookRelease();
  if (ownAnim) ownAnim->SetBool(kFlight, false);
  if (_invul > 0.0f) return;
  DropBananas();
  if (_energy == 0.0f && !_climbing) {
    Death();
    return;
  }
  _energy = std::max(0.0f, _energy - kHitCost);
  _invul = _invulMax;
  UpdateScale();
  if (_climbing) _climbDirection = -1.0f;
}

void PlayerCore::DropBananas() {
  if (!bananaDropPrefab) return;
  for (int i = 0; i < kMostDroppedBananas && static_cast<float>(i) < _energy; ++i) {
    const Quaternion turn = Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
    engine::GameObject* banana = engine::Instantiate(bananaDropPrefab, transform().Position(), turn);
    if (!banana) continue;
    const Quaternion away = Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
    if (auto* body = banana->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(Vector3::up() * kBananaUp + away * Vector3::forward() * kBananaOut);
    }
    engine::Destroy(banana, kBananaLife);
  }
}

void PlayerCore::Death() {
  if (!ClaimEnding()) return;
  _controlAllowed = false;
  if (ownRigidbody) ownRigidbody->SetVelocity(Vector3::zero());
  _invul = kDeadInvulnerability;
  if (hook) hook->HookRelease();
  if (_cam) _cam->Impact(transform().Position());
  if (energyMeter) energyMeter->DisableCounter();
  if (level) level->PlayerLoss();
}

bool PlayerCore::ClaimEnding() {
  if (_ended) return false;
  _ended = true;
  return true;
}

void PlayerCore::BananaPicked() {
  _energy += 1.0f;
  UpdateScale();
}

void PlayerCore::CoinPicked() {
  ++_purseCoins;
  if (level) level->UpdateCoins(_purseCoins);
}

void PlayerCore::KeyPicked() {
  if (level) level->KeyCollected();
}

// ---- the finisher ----------------------------------------------------------------------------

void PlayerCore::SetJumpTarget(Vector3 target) {
  _jumpTarget = target;
  _controlAllowed = false;
}

void PlayerCore::SetScoreMultiplier(int multiplier) {
  if (level) level->SetScoreMultiplier(multiplier);
}

void PlayerCore::StartClimbing() {
  if (_climbing) return;
  // The rope would hold the climber back from the wall.
  if (hook) hook->HookRelease();
  if (energyMeter) energyMeter->WallOffset();
  if (level) level->SetTutorial(kClimbTip);
  _defaultTailRotation = Quaternion::Euler(kWallTailEuler);
  if (_cam) {
    _cam->SetSyncHeight(true);
    _cam->DeactivateWind();
  }
  _climbing = true;
  _controlAllowed = true;
  if (ownRigidbody) {
    ownRigidbody->SetUseGravity(false);
    ownRigidbody->SetVelocity(Vector3::zero());
  }
  if (varkoRotator) varkoRotator->SetRotation(Quaternion::identity());
  if (ownAnim) {
    ownAnim->SetBool(kClimbing, true);
    ownAnim->SetBool(kFlight, false);
  }
  // A finger held through the approach climbs at once.
  _climbDirection = engine::Input::GetMouseButton(0) ? 1.0f : 0.0f;
  if (ownAnim) ownAnim->SetSpeed(_climbDirection > 0.0f ? kClimbAnimSpeed : kStillAnimSpeed);
}

void PlayerCore::FinisherHang() {
  if (!ClaimEnding()) return;
  if (flag) flag->SetActive(true);
  if (_cam) _cam->StartConfetti();
  _controlAllowed = false;
  if (ownAnim) {
    ownAnim->SetSpeed(kEndedAnimSpeed);
    ownAnim->SetBool(kPrevictory, true);
  }
  _climbDirection = 0.0f;
  _invul = kEndedInvulnerability;
  if (energyMeter) energyMeter->DisableCounter();
  StartCoroutine(DelayedWin(kWinDelay));
}

void PlayerCore::Victory() {
  if (!ClaimEnding()) return;
  _controlAllowed = false;
  if (level) level->SetRoofReached();
  if (_cam) _cam->StartConfetti();
  if (ownAnim) {
    ownAnim->SetBool(kVictory, true);
    ownAnim->SetSpeed(kEndedAnimSpeed);
  }
  _climbDirection = 0.0f;
  // Nothing on the roof hurts any more.
  _invul = kEndedInvulnerability;
  StartCoroutine(DelayedWin(kWinDelay));
  if (energyMeter) energyMeter->DisableCounter();
}

engine::Routine PlayerCore::DelayedWin(float delay) {
  if (_onFinish) _onFinish();
  co_await engine::WaitForSeconds{delay};
  if (level) level->PlayerWin(_purseCoins);
}

void PlayerCore::SetAttachPoint(engine::Transform* attachPoint) { _attachPoint = attachPoint; }

void PlayerCore::SetCamera(PlayerCamera* cam) { _cam = cam; }

// ---- forwards --------------------------------------------------------------------------------

engine::Transform* PlayerCore::GetHookTarget() const { return hook ? hook->GetTarget() : nullptr; }
engine::Transform* PlayerCore::GetNewTarget() { return tracker ? tracker->GetTarget() : nullptr; }
bool PlayerCore::GetDamagingTarget() const { return tracker && tracker->GetTargetDamaging(); }
void PlayerCore::OnHookFire(TAK::Action onFire) {
  if (hook) hook->OnHookFire(std::move(onFire));
}
void PlayerCore::OnHookRelease(TAK::Action onRelease) {
  if (hook) hook->OnHookRelease(std::move(onRelease));
}
void PlayerCore::OnHookPrelease(TAK::Action onPrelease) {
  if (hook) hook->OnHookPrelease(std::move(onPrelease));
}
void PlayerCore::OnHookAttach(TAK::Action onAttach) {
  if (hook) hook->OnHookAttach(std::move(onAttach));
}

}  // namespace Varko::Player
