/*
 * Runs the climber: turns presses into hook shots, corrects the swing each physics step, and turns
 * hits and pickups into energy, which sets size, body shape and meter. Input goes from Update to
 * RunInput, which ignores it until AllowControl has run. The hook's events, wired in Awake, switch
 * target paint, the flight animation and the camera side. Hurt and BananaPicked call UpdateScale
 * after changing the energy, so that the visible state follows it.
 */
#include "game/core/ILevelHud.h"
#include "game/player/PlayerCore.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerAnimParams.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerPose.h"
#include "game/player/PlayerTargetTracker.h"

namespace Varko::Player {

bool PlayerCore::multiplySpeed = false;

namespace {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using namespace PlayerAnimParams;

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

// Above this height ratio a swing towards the finisher lets go by itself.
constexpr float kAutoJumpHeight = -0.8f;
// Faster than this along z, the wind blows.
constexpr float kWindSpeed = 20.0f;

// The testers' jump boost.
constexpr float kBoostBase = 2.0f;
constexpr float kBoostFactor = 0.4f;
constexpr float kBoostForward = 2.5f;

constexpr const char* kStartTip = "TAP TO START";

}  // namespace

// ---- creation and first frame ----------------------------------------------------------------

void PlayerCore::Awake() {
  // The flag is static and would otherwise carry over from an earlier climber.
  multiplySpeed = false;
  // The template sets all of these; none is optional. `level` and the camera rig come from the
  // scene and may be absent (a climber alone in a test world).
  const auto authored = [this](bool present, const char* what) {
    SKYSWING_ASSERT(present, gameObject().Path() + ": the climber's controller has no " + what);
  };
  authored(static_cast<bool>(ownRigidbody), "rigid body");
  authored(static_cast<bool>(hook), "hook");
  authored(static_cast<bool>(tracker), "tracker");
  authored(static_cast<bool>(energyMeter), "energy meter");
  authored(static_cast<bool>(bananaDropPrefab), "banana template");
  authored(static_cast<bool>(flag), "flag");
  authored(static_cast<bool>(varkoRotator), "body rotator");
  authored(static_cast<bool>(tailCore), "tail");
  authored(static_cast<bool>(ownAnim), "animator");
  authored(static_cast<bool>(ownMesh), "body mesh");
  authored(static_cast<bool>(pose), "pose");

  hook->OnHookFire([this] { DisableTargetPaint(); });
  hook->OnHookRelease([this] { EnableTargetPaint(); });
  hook->OnHookPrelease([this] { JumpAngleBoost(); });
  // Only the level panel opens the level; the level may open before this climber's first frame.
  if (level) {
    level->SetOnGameAllowed([self = engine::Ref<PlayerCore>(this)] {
      if (self) self->AllowControl();
    });
  }
  // The climber hangs still until the first tap.
  ownRigidbody->SetUseGravity(false);
}

void PlayerCore::AllowControl() {
  _controlAllowed = true;
  // The first grab point is marked from the level's start, before any shot.
  if (hook->ownState == HookState::Untargeted) tracker->PaintTargets(true);
}

void PlayerCore::Start() {
  energyMeter->SetValue(_energy, engine::Color::black());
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
  // Input before control is allowed is dropped, not queued.
  if (!_controlAllowed) return;
  // On the wall the press goes to the climb alone; neither the hook nor the tutorial sees it.
  if (_climbing) {
    ClimbInput(pressed, released);
    return;
  }
  if (pressed) {
    if (level) level->DismissTutorial();
    // Comes before PressFires, so a swing tip still waiting is cancelled before the same press
    // fires the hook.
    _tutorial.Pressed();
    // Gravity is switched on whether or not the press fires: the tutorial's first tap shoots
    // nothing, yet has to drop the climber.
    if (!_playerStarted) {
      ownRigidbody->SetUseGravity(true);
      _playerStarted = true;
    }
    if (_tutorial.PressFires()) {
      hook->FireHook();
      // Ends the near-freeze that the swing tip puts on the time scale.
      engine::Time::SetTimeScale(1.0f);
    }
  }
  // Handled after the press, so a tap that begins and ends within one frame fires first and then
  // lets go.
  if (released) {
    hook->HookRelease();
    _tutorial.Released();
  }
}

// ---- physics step ----------------------------------------------------------------------------

void PlayerCore::FixedUpdate() {
  HookTick();
  ClimbTick();
  AttachTick();
  if (_invul > 0.0f) _invul -= engine::Time::FixedDeltaTime();
  // The limit comes after the hook, climb and attach steps, so speed they add within this step is
  // capped too.
  ownRigidbody->SetVelocity(Vector3::ClampMagnitude(ownRigidbody->Velocity(), speedLimit));
  if (_dead && !_grounded) LandWhenDead();
}

void PlayerCore::HookTick() {
  engine::Rigidbody& body = *ownRigidbody;
  if (!_climbing) {
    if (hook->ownState == HookState::Held && hook->hookTarget) {
      Vector3 velocity = body.Velocity();
      // Adds a fixed amount along the motion, not a percentage: with velocityBoost 0.5, speed 10
      // becomes 10.5. It repeats every step while held, and the limit in FixedUpdate stops the
      // growth.
      velocity += velocity.Normalized() * velocityBoost;
      body.SetVelocity(velocity);
      // The rope is rigid: the climber is put back at its length.
      const Vector3 target = hook->hookTarget->Position();
      // Only the position is corrected, in both directions: at rope length 10, a climber 12 or 9
      // units away is put at 10 on the same line from the target.
      body.SetPosition(target + (body.Position() - target).Normalized() * hook->GetLength());
      pose->SwingStep(_lastJumpDirection);
      // A zero _jumpTarget means there is none, so ordinary swings never let go here. The velocity
      // tested is the boosted one from above.
      if (hook->GetHeightRatio() > kAutoJumpHeight && _jumpTarget != Vector3::zero() && velocity.z > 0.0f) {
        hook->HookRelease();
      }
    } else {
      pose->FreeStep();
      tracker->MakeTarget(Mathf::Sign(body.Velocity().z) > 0.0f);
      // The pull moves the position by kJumpPull units a step on top of the velocity. It stops at
      // death, so a dead climber is not dragged on towards the finisher.
      if (_jumpTarget != Vector3::zero() && !_dead) {
        const Vector3 position = body.Position();
        body.SetPosition(position + (_jumpTarget - position).Normalized() * kJumpPull);
      }
    }
  }
  if (_cam) {
    const float speed = body.Velocity().z;
    // Both directions count; at 20 or slower the wind is stopped.
    if (Mathf::Abs(speed) > kWindSpeed) _cam->ActivateWind(speed > 0.0f);
    else _cam->DeactivateWind();
  }
}

// ---- hook events -----------------------------------------------------------------------------

void PlayerCore::DisableTargetPaint() {
  tracker->PaintTargets(false);
  ownAnim->SetBool(kFlight, false);
}

void PlayerCore::JumpAngleBoost() {
  Vector3 velocity = ownRigidbody->Velocity();
  if (multiplySpeed) {
    // The factor exceeds 1 only below a height ratio of -0.5: at -1 it is (2 + 1) * 0.4 = 1.2,
    // while at 0 the 0.8 is raised to 1, so the boost never slows a jump.
    velocity *= std::max(1.0f, (kBoostBase - hook->GetHeightRatio()) * kBoostFactor);
    velocity += transform().Forward() * kBoostForward;
    ownRigidbody->SetVelocity(velocity);
  }
  // Taken after the boost, so the camera side and the next SwingStep follow the direction the
  // climber really leaves in.
  _lastJumpDirection = Mathf::Sign(velocity.z);
  if (_cam) _cam->SetCamSide(_lastJumpDirection > 0.0f);
}

void PlayerCore::EnableTargetPaint() {
  tracker->PaintTargets(true);
  ownAnim->SetBool(kFlight, true);
}

// ---- energy, hits and pickups ----------------------------------------------------------------

void PlayerCore::UpdateScale() {
  // Energy 10 gives 10 * 0.04 + 1.1 = 1.5; from 20 on the size stays at 1.9.
  const float size = std::min(kSizeEnergyCap, _energy) * kSizePerEnergy + kBaseSize;
  transform().SetLocalScale({size, size, size});
  // Body shapes go on growing after the size has stopped: the cap of 120 is reached at energy 30.
  const float weight = std::min(kBlendCap, _energy * kBlendPerEnergy);
  ownMesh->SetBlendShapeWeight(0, weight);
  ownMesh->SetBlendShapeWeight(1, weight);
  // The colour of the floor this much energy would climb to.
  const engine::Color color =
      level ? level->GetFloorColor(Mathf::FloorToInt(_energy / _energyPerFloor)) : engine::Color::black();
  energyMeter->SetValue(_energy, color);
  // Has to follow the climber's own rescaling, because the meter divides by its parent's current
  // scale.
  energyMeter->UpdateScale();
}

void PlayerCore::Hurt(Vector3 knockback) {
  // During the approach a hit does nothing at all: no knockback, no release, no cost.
  if (InApproach()) return;
  // On the wall a knockback would carry the climber off for good: the climb has no gravity.
  if (knockback != Vector3::zero() && !_climbing) ownRigidbody->SetVelocity(knockback);
  hook->HookRelease();
  // Stays after HookRelease, whose release handler EnableTargetPaint turns the flight animation
  // on.
  ownAnim->SetBool(kFlight, false);
  // Invulnerability spares the energy only; the knockback and the release above have already
  // happened.
  if (_invul > 0.0f) return;
  // Runs before the cost is taken, since the number dropped depends on the energy held at the hit.
  DropBananas();
  // Death takes a hit at exactly zero energy. A hit at 3 leaves 0 and starts the invulnerable
  // time; the next one after that kills. On the wall a hit at zero falls through to the lines
  // below instead.
  if (_energy == 0.0f && !_climbing) {
    Death();
    return;
  }
  _energy = std::max(0.0f, _energy - kHitCost);
  _invul = _invulMax;
  UpdateScale();
  // A hit that gets past the invulnerability check sets the climb direction to -1, even with no
  // energy left.
  if (_climbing) _climbDirection = -1.0f;
}

void PlayerCore::DropBananas() {
  // One banana for each started unit of energy, up to five: 2.5 drops 3, 12 drops 5, 0 drops none.
  for (int i = 0; i < kMostDroppedBananas && static_cast<float>(i) < _energy; ++i) {
    const Quaternion turn = Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
    engine::GameObject* banana = engine::Instantiate(bananaDropPrefab, transform().Position(), turn);
    if (!banana) continue;
    // A second draw, so the direction of the throw is independent of the way the banana faces.
    const Quaternion away = Quaternion::Euler(0.0f, engine::Random::Range(0.0f, 360.0f), 0.0f);
    if (auto* body = banana->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(Vector3::up() * kBananaUp + away * Vector3::forward() * kBananaOut);
    }
    engine::Destroy(banana, kBananaLife);
  }
}

void PlayerCore::BananaPicked() {
  _energy += 1.0f;
  UpdateScale();
}

void PlayerCore::CoinPicked() {
  ++_purseCoins;
  // Passes the running total, not the one coin just added.
  if (level) level->UpdateCoins(_purseCoins);
}

void PlayerCore::KeyPicked() {
  if (level) level->KeyCollected();
}

// Called from the rig's Start; code that uses _cam tests it first, as a climber can run without a
// rig.
void PlayerCore::SetCamera(PlayerCamera* cam) { _cam = cam; }

// ---- forwards --------------------------------------------------------------------------------

engine::Transform* PlayerCore::GetHookTarget() const { return hook->GetTarget(); }
// Asks the tracker for its target, whereas GetHookTarget asks the hook.
engine::Transform* PlayerCore::GetNewTarget() { return tracker->GetTarget(); }
bool PlayerCore::GetDamagingTarget() const { return tracker->GetTargetDamaging(); }
void PlayerCore::OnHookFire(TAK::Action onFire) { hook->OnHookFire(std::move(onFire)); }
void PlayerCore::OnHookRelease(TAK::Action onRelease) { hook->OnHookRelease(std::move(onRelease)); }
void PlayerCore::OnHookPrelease(TAK::Action onPrelease) { hook->OnHookPrelease(std::move(onPrelease)); }
void PlayerCore::OnHookAttach(TAK::Action onAttach) { hook->OnHookAttach(std::move(onAttach)); }

}  // namespace Varko::Player
