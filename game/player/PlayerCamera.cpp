#include "game/player/PlayerCamera.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Varko::Player {

void PlayerCamera::ActivateWind(bool rightSide) {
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

void PlayerCamera::StartConfetti() {
  for (const engine::Ref<engine::GameObject>& piece : confetti) {
    if (piece) piece->SetActive(true);
  }
}

}  // namespace Varko::Player
