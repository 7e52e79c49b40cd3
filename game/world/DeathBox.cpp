/*
 * Turns a trigger contact by the climber into the fall sound and its death; other colliders are
 * ignored.
 */
#include "game/world/DeathBox.h"
#include "game/core/SoundCue.h"

#include "game/player/PlayerCore.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment {

void DeathBox::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player) return;
  Audio::Cue(Audio::SoundCue::Fall);
  player->Death();
}

}  // namespace Varko::Environment
