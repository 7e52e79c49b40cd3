/*
 * Hurts a climber when an open hitbox and the climber's presence coincide, whichever comes first.
 * SetActive only sets an animator bool; the animation's events open and close the hitbox, and the
 * trigger callbacks remember who is inside.
 */
#include "game/world/BuildingTrap.h"
#include "game/core/SoundCue.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerCore.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment::Finisher {

namespace {
constexpr const char* kActive = "Active";
}  // namespace

void BuildingTrap::Awake() {
  if (!animEvents) return;
  animEvents->OnAnimAction1.Add(this, &BuildingTrap::ActivateHitbox);
  animEvents->OnAnimAction2.Add(this, &BuildingTrap::DeactivateHitbox);
}

// Undoes the subscriptions made in Awake, so that animEvents does not call into a destroyed trap.
void BuildingTrap::OnDestroy() {
  if (!animEvents) return;
  animEvents->OnAnimAction1.Remove(this, &BuildingTrap::ActivateHitbox);
  animEvents->OnAnimAction2.Remove(this, &BuildingTrap::DeactivateHitbox);
}

void BuildingTrap::SetActive(bool active) {
  if (ownAnim) ownAnim->SetBool(kActive, active);
}

bool BuildingTrap::IsActive() const { return ownAnim && ownAnim->GetBool(kActive); }

void BuildingTrap::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player) return;
  // Remembered even while the hitbox is closed, so that ActivateHitbox can hit a climber who is
  // already inside.
  _passingPlayer = player;
  if (!_activeHitbox) return;
  Audio::Cue(Audio::SoundCue::ObstacleHit);
  player->Hurt(engine::Vector3::zero());
}

void BuildingTrap::OnTriggerExit(engine::Collider& other) {
  if (PlayerOf(other)) _passingPlayer = nullptr;
}

void BuildingTrap::ActivateHitbox() {
  _activeHitbox = true;
  Audio::Cue(Audio::SoundCue::TrapSwing);
  if (!_passingPlayer) return;
  Audio::Cue(Audio::SoundCue::ObstacleHit);
  _passingPlayer->Hurt(engine::Vector3::zero());
}

void BuildingTrap::DeactivateHitbox() { _activeHitbox = false; }

}  // namespace Varko::Environment::Finisher
