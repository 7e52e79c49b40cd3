#include "game/world/DamageObject.h"
#include "game/core/SoundCue.h"

#include "engine/math/Mathf.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerCore.h"
#include "game/world/PlayerOf.h"

namespace Varko::Environment {

namespace {
// Up 4, away 1, times 9: 36 units a second up and 9 away along the course.
constexpr float kKnockUp = 4.0f;
constexpr float kKnockScale = 9.0f;
}  // namespace

void DamageObject::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCore* player = PlayerOf(other);
  if (!player) return;
  const float away = engine::Mathf::Sign(player->transform().Position().z - transform().Position().z);
  Audio::Cue(Audio::SoundCue::ObstacleHit);
  player->Hurt(engine::Vector3{0.0f, kKnockUp, away} * kKnockScale);
}

}  // namespace Varko::Environment
