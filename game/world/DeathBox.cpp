#include "game/world/DeathBox.h"

#include "game/player/PlayerCore.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment {

void DeathBox::OnTriggerEnter(engine::Collider& other) {
  if (Player::PlayerCore* player = PlayerOf(other)) player->Death();
}

}  // namespace Varko::Environment
