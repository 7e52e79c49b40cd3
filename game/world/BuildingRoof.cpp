/*
 * Runs the win when a climber enters the roof's trigger: sound, Victory, roof animation, attach
 * point and confetti, in that order.
 */
#include "game/world/BuildingRoof.h"
#include "game/core/SoundCue.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerCore.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment::Finisher {

void BuildingRoof::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player) return;
  Audio::Cue(Audio::SoundCue::Roof);
  player->Victory();
  if (ownAnim) ownAnim->SetBool("Risen", true);
  player->SetAttachPoint(attachPoint.Get());
  StartConfetti();
}

// Separate from the last floor's confetti, which Building::FinisherEnd starts.
void BuildingRoof::StartConfetti() {
  for (const auto& piece : confetti) {
    if (piece) piece->SetActive(true);
  }
}

}  // namespace Varko::Environment::Finisher
