#include "game/player/CameraLookAhead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"

namespace Varko::Player {

namespace {
// Up and down runs this much faster than across, so the shake does not trace a line.
constexpr float kShakeUpRatio = 1.37f;
}  // namespace

void CameraLookAhead::Shake(float seconds, float amplitude) {
  if (seconds <= 0.0f) return;
  _shakeLength = _shakeLeft = seconds;
  _shakeAmplitude = amplitude;
}

void CameraLookAhead::FixedUpdate() {
  const float step = engine::Time::FixedDeltaTime();
  if (rig && rig->player) {
    const engine::Vector3 climber = rig->player->transform().Position();
    const float motion = _seen && step > 0.0f ? (climber.z - _lastClimber.z) / step : 0.0f;
    _lastClimber = climber;
    _seen = true;
    const float goal = rig->SyncingHeight() ? climbShift
                                            : engine::Mathf::Clamp(motion * lookAheadTime, -maxDistance, maxDistance);
    _ahead = engine::Mathf::Lerp(_ahead, goal, glide);
  }
  engine::Vector3 shake;
  if (_shakeLeft > 0.0f) {
    _shakeLeft = std::max(0.0f, _shakeLeft - step);
    // Sines rather than random draws: the game's random sequence stays as it was.
    const float fade = _shakeLeft / _shakeLength;
    const float phase = 2.0f * engine::Mathf::PI * shakeFrequency * (_shakeLength - _shakeLeft);
    shake = {0.0f, std::sin(phase * kShakeUpRatio) * 0.6f, std::sin(phase)};
    shake = shake * (_shakeAmplitude * fade);
  }
  const engine::Vector3 at = transform().LocalPosition();
  transform().SetLocalPosition({at.x, shake.y, _ahead + shake.z});
}

}  // namespace Varko::Player
