/*
 * Passes a climber's entry on to three places: the player's climb and score multiplier, the step
 * sound, which receives the multiplier too, and the floor, whose Cleared names it the building's
 * last.
 */
#include "game/world/BuildingClimbable.h"
#include "game/core/SoundCue.h"

#include "game/player/PlayerCore.h"
#include "game/world/BuildingLevel.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment::Finisher {

void BuildingClimbable::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player) return;
  player->StartClimbing();
  player->SetScoreMultiplier(_ownMultiplier);
  Audio::Cue(Audio::SoundCue::ClimbStep, static_cast<float>(_ownMultiplier));
  if (ownFloor) ownFloor->Cleared();
}

}  // namespace Varko::Environment::Finisher
