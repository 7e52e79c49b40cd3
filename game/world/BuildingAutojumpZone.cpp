/*
 * Prepares the climber for the finisher on first contact: the jump target, the height of the top
 * piece if it is built, and the callback that ends the building.
 */
#include "game/world/BuildingAutojumpZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerCore.h"
#include "game/world/Building.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment::Finisher {

void BuildingAutojumpZone::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player || _used) return;
  _used = true;
  player->SetJumpTarget(transform().Position());
  engine::Ref<Building> target = building;
  if (target && target->Top()) player->SetFinisherTop(target->Top()->transform().Position().y);
  // Capturing the local reference keeps the callback independent of this zone.
  player->SetOnFinish([target] {
    if (target) target->FinisherEnd();
  });
}

}  // namespace Varko::Environment::Finisher
