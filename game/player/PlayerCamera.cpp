/*
 * Moves the camera in two layers: the rig glides towards a goal taken from the climber, while the
 * main camera glides to a side offset within the rig. Start records the offsets that SetCamSide
 * chooses between, so it has to run before a side is picked.
 */
#include "game/player/PlayerCamera.h"

#include <algorithm>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/player/CameraLookAhead.h"
#include "game/player/PlayerCore.h"

namespace Varko::Player {

namespace {

// Shares of the remaining way per physics step, as they stand: the rig lags a little behind the
// climber, and the camera swings over to the other side more slowly still.
constexpr float kRigGlide = 0.11f;
constexpr float kCameraGlide = 0.06f;

}  // namespace

void PlayerCamera::SetNewFocus() {
  if (!player) return;
  const engine::Vector3 climber = player->transform().Position();
  _acceptedPosition.z = climber.z;
  if (!_syncHeight) return;
  float height = climber.y + _heightSyncOffset;
  // With ceiling 100, ceilingOverRig 30, climberMostBelowRig 40 and offset 20, a climber at 20
  // gets max(40, min(70, 60)) = 60; at 60 the plain offset wins with 80.
  if (_hasCeiling) height = std::max(height, std::min(_ceiling - ceilingOverRig, climber.y + climberMostBelowRig));
  _acceptedPosition.y = height;
}

void PlayerCamera::ActivateWind(bool rightSide) {
  // A change of side takes effect only after DeactivateWind has cleared the flag.
  if (_windBlowing) return;
  _windBlowing = true;
  const engine::Ref<engine::ParticleSystem>& wind = rightSide ? rightWind : leftWind;
  if (wind) wind->Play();
}

void PlayerCamera::DeactivateWind() {
  if (rightWind) rightWind->Stop();
  if (leftWind) leftWind->Stop();
  _windBlowing = false;
}

void PlayerCamera::Start() {
  if (player) player->SetCamera(this);
  DeactivateWind();
  if (engine::Camera* main = engine::Camera::Main()) _rightCam = main->transform().LocalPosition();
  if (otherSideCam) _leftCam = otherSideCam->transform().LocalPosition();
  // The whole position is taken once; SetNewFocus later changes only z and, while synced, y, so x
  // stays at this value.
  _acceptedPosition = player ? player->transform().Position() : transform().Position();
  _camOffset = _rightCam;
}

void PlayerCamera::FixedUpdate() {
  // The goal is refreshed before the glide, so the rig heads for the climber's current position.
  SetNewFocus();
  transform().SetPosition(engine::Vector3::Lerp(transform().Position(), _acceptedPosition, kRigGlide));
  if (engine::Camera* main = engine::Camera::Main()) {
    engine::Transform& view = main->transform();
    view.SetLocalPosition(engine::Vector3::Lerp(view.LocalPosition(), _camOffset, kCameraGlide));
  }
}

void PlayerCamera::Impact(engine::Vector3 at) {
  if (impactBurst) {
    impactBurst->transform().SetPosition(at);
    impactBurst->Play();
  }
  if (view) view->Shake(impactShakeSeconds, impactShakeAmplitude);
}

// The largest int meets every threshold in confettiStars.
void PlayerCamera::StartConfetti() { StartConfetti(std::numeric_limits<int>::max()); }

void PlayerCamera::StartConfetti(int stars) {
  for (size_t i = 0; i < confetti.size(); ++i) {
    const bool earned = i >= confettiStars.size() || confettiStars[i] <= stars;
    if (confetti[i] && earned) confetti[i]->SetActive(true);
  }
}

}  // namespace Varko::Player
