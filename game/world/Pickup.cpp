/*
 * Credits a touched pickup to the climber by its type, with the matching sound, animation change
 * and effect.
 */
#include "game/world/Pickup.h"
#include "game/core/SoundCue.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerCore.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment {

void Pickup::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player || _isCollected) return;
  // Set before the rest, so a second collider of the same climber entering the trigger finds it
  // taken and is not credited again.
  _isCollected = true;
  if (ownAnim) ownAnim->SetBool("Appear", false);
  if (vfx) vfx->SetActive(true);
  switch (ownType) {
    case PickupType::Banana:
      player->BananaPicked();
      Audio::Cue(Audio::SoundCue::Banana);
      break;
    case PickupType::Coin:
      player->CoinPicked();
      Audio::Cue(Audio::SoundCue::Coin);
      break;
    case PickupType::Key:
      player->KeyPicked();
      Audio::Cue(Audio::SoundCue::Key);
      break;
  }
}

}  // namespace Varko::Environment
