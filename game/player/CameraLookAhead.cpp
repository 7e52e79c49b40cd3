#include "game/player/CameraLookAhead.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"

namespace Varko::Player {

void CameraLookAhead::FixedUpdate() {
  if (!rig || !rig->player) return;
  const engine::Vector3 climber = rig->player->transform().Position();
  const float step = engine::Time::FixedDeltaTime();
  const float motion = _seen && step > 0.0f ? (climber.z - _lastClimber.z) / step : 0.0f;
  _lastClimber = climber;
  _seen = true;
  const float goal = engine::Mathf::Clamp(motion * lookAheadTime, -maxDistance, maxDistance);
  engine::Vector3 at = transform().LocalPosition();
  at.z = engine::Mathf::Lerp(at.z, goal, glide);
  transform().SetLocalPosition(at);
}

}  // namespace Varko::Player
