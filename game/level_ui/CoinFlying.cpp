/*
 * Moves a coin toward a fixed world position on each physics step; on arrival it starts the hide
 * animation and a delayed destroy. The arrival callback runs from the animation's completion
 * event, not from the movement, so it depends on animEvents being set.
 */
#include "game/level_ui/CoinFlying.h"
#include "game/core/SoundCue.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Varko::UI {

void CoinFlying::Start() {
  if (!animEvents) return;
  animEvents->OnAnimComplete.Clear();
  animEvents->OnAnimComplete.Add(this, &CoinFlying::OnHidden);
}

void CoinFlying::StartFlight(engine::Vector3 targetWorldPosition, TAK::Action onComplete) {
  _targetPosition = targetWorldPosition;
  _flightOngoing = true;
  _onFlightComplete = std::move(onComplete);
}

void CoinFlying::FixedUpdate() {
  if (!_flightOngoing) return;
  const engine::Vector3 position = transform().Position();
  if (engine::Vector3::Distance(position, _targetPosition) <= targetRadius) {
    FinishFlight();
    return;
  }
  // Never past the target: a full step could hop across it for ever.
  transform().SetPosition(engine::Vector3::MoveTowards(position, _targetPosition, speed));
}

void CoinFlying::FinishFlight() {
  // The flag lets one flight finish once, whether the end comes from FixedUpdate or from outside.
  if (!_flightOngoing) return;
  _flightOngoing = false;
  if (ownAnim) ownAnim->SetBool(kAppear, false);
  // The delay keeps the object alive for OnHidden, which still has to run.
  engine::Destroy(&gameObject(), kDestroyDelay);
}

void CoinFlying::OnHidden() {
  Audio::Cue(Audio::SoundCue::CoinLanded);
  if (_onFlightComplete) _onFlightComplete();
}

}  // namespace Varko::UI
