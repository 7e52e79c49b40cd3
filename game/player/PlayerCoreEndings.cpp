// The controller's endings: a loss (a death), a hang on the finisher's wall out of energy, and a
// victory on its roof. The first of them claims the level and is the only one booked; the hang
// and the victory report the win to the level panel three seconds after they begin. A dead
// climber falls until it lies on the street.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/ILevelHud.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerAnimParams.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"

namespace Varko::Player {

namespace {

using engine::Vector3;
using namespace PlayerAnimParams;

// Invulnerability so long that it does not run out within a level.
constexpr float kDeadInvulnerability = 999999.0f;
constexpr float kEndedInvulnerability = 999.0f;
constexpr float kEndedAnimSpeed = 1.0f;
constexpr float kWinDelay = 3.0f;

}  // namespace

bool PlayerCore::ClaimEnding() {
  if (_ended) return false;
  _ended = true;
  // No tip is left standing over the ending and its result window.
  if (level) level->HideTutorial();
  return true;
}

void PlayerCore::Death() {
  if (!ClaimEnding()) return;
  // Nothing carries a dead climber on: no approach, no climb; it falls.
  _dead = true;
  _jumpTarget = Vector3::zero();
  _climbDirection = 0.0f;
  _controlAllowed = false;
  ownRigidbody->SetVelocity(Vector3::zero());
  _invul = kDeadInvulnerability;
  hook->HookRelease();
  // The hit reads at once; the lose window follows a moment later.
  if (_cam) _cam->Impact(transform().Position());
  energyMeter->DisableCounter();
  if (level) level->PlayerLoss();
}

void PlayerCore::LandWhenDead() {
  engine::Rigidbody& body = *ownRigidbody;
  const auto* collider = body.GetComponent<engine::SphereCollider>();
  const Vector3 scale = transform().LossyScale();
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const float radius = collider ? std::fabs(collider->Radius()) * largest : 0.0f;
  Vector3 at = body.Position();
  if (at.y - radius > groundHeight) return;
  // It lies on the street, where the lose window leaves it, rather than falling through.
  at.y = groundHeight + radius;
  body.SetVelocity(Vector3::zero());
  body.SetIsKinematic(true);
  body.SetPosition(at);
  _grounded = true;
}

void PlayerCore::Celebrate() {
  if (!_cam) return;
  // The more stars the climb has earned, the more confetti; without a level to rate it, all of it.
  if (level) _cam->StartConfetti(level->StarsEarned());
  else _cam->StartConfetti();
}

void PlayerCore::FinisherHang() {
  if (!ClaimEnding()) return;
  flag->SetActive(true);
  Celebrate();
  _controlAllowed = false;
  ownAnim->SetSpeed(kEndedAnimSpeed);
  ownAnim->SetBool(kPrevictory, true);
  _climbDirection = 0.0f;
  _invul = kEndedInvulnerability;
  energyMeter->DisableCounter();
  StartCoroutine(DelayedWin(kWinDelay));
}

void PlayerCore::Victory() {
  if (!ClaimEnding()) return;
  _controlAllowed = false;
  if (level) level->SetRoofReached();
  Celebrate();
  ownAnim->SetBool(kVictory, true);
  ownAnim->SetSpeed(kEndedAnimSpeed);
  _climbDirection = 0.0f;
  // Nothing on the roof hurts any more.
  _invul = kEndedInvulnerability;
  StartCoroutine(DelayedWin(kWinDelay));
  energyMeter->DisableCounter();
}

engine::Routine PlayerCore::DelayedWin(float delay) {
  if (_onFinish) _onFinish();
  co_await engine::WaitForSeconds{delay};
  if (level) level->PlayerWin(_purseCoins);
}

}  // namespace Varko::Player
