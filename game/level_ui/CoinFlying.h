#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Action.h"
#include "game/core/AnimStopAction.h"

namespace engine {
class Animator;
}

namespace Varko::UI {

// One reward coin flying from the win window to the HUD's coin icon. At the target it hides
// ("Appear" false); the end of its hide animation reports the arrival, and the coin is gone a
// second later.
class CoinFlying : public engine::Behaviour {
 public:
  static constexpr const char* kAppear = "Appear";
  static constexpr float kDestroyDelay = 1.0f;  // the hide animation must end within it

  // Authored on the coin's template.
  engine::Ref<engine::Animator> ownAnim;
  float speed = 1.0f;         // world units per physics step
  float targetRadius = 1.0f;  // arrival distance, world units
  engine::Ref<TAK::Common::AnimStopAction> animEvents;

  void StartFlight(engine::Vector3 targetWorldPosition, TAK::Action onComplete);
  void FinishFlight();

  bool FlightOngoing() const { return _flightOngoing; }

  void Start() override;
  void FixedUpdate() override;

 private:
  void OnHidden();

  TAK::Action _onFlightComplete;
  engine::Vector3 _targetPosition;
  bool _flightOngoing = false;
};

}  // namespace Varko::UI
