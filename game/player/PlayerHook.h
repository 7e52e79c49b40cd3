#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/core/Action.h"
#include "game/player/RopeRule.h"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Varko::Environment {
class Grabbable;
}

namespace Varko::Player {

class PlayerCore;

// The climber's grappling hook, a direct child of the climber's root. A shot sends the connector
// (a kinematic body that touches nothing) to the grab point at hookSpeed units a physics step;
// within 2 units it is pinned there and the joints tie the climber to it as a rope of the length
// it had at that moment, and never shorter than hookMin. Releasing frees the joints and the climber flies on.
class PlayerHook : public engine::Behaviour {
 public:
  enum class HookState : int { Untargeted = 0, Approaching = 1, Held = 2 };

  // How near the connector must come to catch its target.
  static constexpr float kCatchDistance = 2.0f;

  // Authored on the climber's template, its tuning from content/resources/Climber.json; the
  // references are checked once, when the hook wakes.
  engine::Ref<engine::Transform> hookTarget;  // set here, the level begins with a shot at it
  // Each ties the connector (its own body) to the climber; the first one's limit is the rope.
  std::vector<engine::Ref<engine::ConfigurableJoint>> attachJoints;
  engine::Ref<engine::Rigidbody> hookConnector;
  HookState ownState = HookState::Untargeted;
  float hookSpeed = 0.0f;      // units the connector flies per physics step
  float hookMax = 0.0f;        // the longest rope kept while held
  float hookMaxComply = 0.0f;  // reeled in per physics step while the rope is longer
  float hookMin = 0.0f;        // the shortest rope (RopeRule)
  engine::Ref<PlayerCore> core;

  // A shot at the tracker's target, unless a shot is out already.
  void FireHook();
  // A shot at `target`; nothing without one.
  void SetTarget(engine::Transform* target);
  // Lets go: pre-release, then the joints are freed and the shot is over, then release. Nothing
  // happens when no shot is out.
  void HookRelease();
  void ToggleHook();
  void DropHook();
  void HookInterrupt();
  bool IsHolding() const { return ownState == HookState::Held; }
  // The rope's length: the first joint's limit.
  float GetLength() const;
  // The climber's height over the target in rope lengths: -1 hanging straight below at full
  // length, 0 level, +1 straight above; 0 for a rope of no length.
  float GetHeightRatio() const;
  engine::Transform* GetTarget() const { return hookTarget.Get(); }
  engine::Rigidbody* GetConnector() const { return hookConnector.Get(); }
  // The rule by which the rope's length changes while held.
  RopeRule Rope() const { return {hookMax, hookMaxComply, hookMin}; }

  // A subscriber added while its event is raised is heard from the next raise on.
  void OnHookAttach(TAK::Action onAttach) { Subscribe(_onHookAttached, std::move(onAttach)); }
  void OnHookFire(TAK::Action onFire) { Subscribe(_onHookFire, std::move(onFire)); }
  void OnHookRelease(TAK::Action onRelease) { Subscribe(_onHookRelease, std::move(onRelease)); }
  void OnHookPrelease(TAK::Action onPrelease) { Subscribe(_onHookPrelease, std::move(onPrelease)); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void HoldHookCheck();
  engine::Vector3 CharacterPosition() const;
  void PinConnector(engine::Vector3 position);
  void Subscribe(engine::Event<>& event, TAK::Action callback) {
    event.Add(engine::Delegate<>::Keyed(this, std::move(callback)));
  }

  engine::Ref<Environment::Grabbable> _grabbed;  // the point of the last shot, kept after release
  engine::Event<> _onHookRelease;
  engine::Event<> _onHookPrelease;
  engine::Event<> _onHookAttached;
  engine::Event<> _onHookFire;
  bool _targetDamaging = false;  // the target was thorny when the shot was fired
};

using HookState = PlayerHook::HookState;

}  // namespace Varko::Player
