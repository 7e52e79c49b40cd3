/*
 * Goes from a collider through its rigid body to the climber, so trigger handlers need a single
 * null check.
 */
#include "game/world/PlayerOf.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerCore.h"

namespace Varko::Environment {

Player::PlayerCore* PlayerOf(const engine::Collider& collider) {
  engine::Rigidbody* body = collider.AttachedRigidbody();
  return body ? body->GetComponent<Player::PlayerCore>() : nullptr;
}

}  // namespace Varko::Environment
