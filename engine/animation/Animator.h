#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ColorTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object. The frame loop advances every enabled animator in
// step 6 by the scaled frame time (the unscaled one in UnscaledTime mode), times `speed` and the
// state's speed. One advance: the first transition whose conditions hold is taken, then the state's
// time moves on, its tracks are written and the events passed on the way fire, in time order, to
// every AnimationEventReceiver on the object. An event fires once per pass over its time, also when
// one advance jumps over it (a long frame over a looping state fires it once per loop it crossed,
// up to 100 loops). A state entered fires its events at its start time too.
//
// Deactivating the object pauses the animator; it goes on where it was when it is active again.
class Animator : public Behaviour {
 public:
  ~Animator() override;
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  // Resets the parameters to the controller's values and starts its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // SetController with AnimatorController::Load(path).
  void SetController(const std::string& path) { SetController(AnimatorController::Load(path)); }
  void SetController(std::nullptr_t) { SetController(std::shared_ptr<const AnimatorController>()); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Starts `state`. Without a time: from its beginning unless it is playing already; with a
  // normalized time (1 = its duration): from there, also when it is playing.
  void Play(std::string_view state, float normalizedTime = -std::numeric_limits<float>::infinity());

  float Speed() const { return speed_; }
  // Negative and not-a-number speeds stop the animator.
  void SetSpeed(float speed) {
    Rouse();
    speed_ = speed > 0.0f ? std::min(speed, std::numeric_limits<float>::max()) : 0.0f;
  }
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) {
    Rouse();
    updateMode_ = mode;
  }

  // The state playing, "" without a controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Time in the current state in passes: 1.5 is halfway through the second pass.
  float NormalizedTime() const;

  // One advance by `seconds` (before speeds); the frame loop calls it. `far` (out of anyone's
  // sight and reach) lets a state keep its time and transitions but leave its tracks unsampled on
  // the advances that fire no event; the poses catch up, exactly as they would have been, once it
  // comes near again, fires an event or leaves its state.
  void Advance(float seconds, bool far = false);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Binding {
    Ref<Transform> transform;
    Ref<ColorTarget> color;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    // A track of one key writes its value at any time: worked out once.
    bool constant = false;
    std::array<float, 4> value{};
    Quaternion rotation;
  };

  void Enter(int state, float normalizedTime);
  void Bind();
  bool TakeTransition();
  void Sample(const AnimatorState& state, float time);
  // Sample at the state's time, as a pass over it would leave it.
  void SampleNow(const AnimatorState& state);
  // The tracks of the current state at its present time, as the last advance would have left them.
  void CatchUp();
  void FireEvents(const AnimatorState& state, float from, float to, bool fromIncluded);
  // The first time past `t` that FireEvents would fire an event of `state` at; -infinity when
  // that cannot be told.
  float NextEventAfter(const AnimatorState& state, float t) const;
  void Send(const std::string& function, int functionId);
  void Warn(const std::string& message);
  // Asleep in AnimatorSystem: caught up and awake again before anything changes or reads the time.
  void Rouse() const;
  // Nothing but its time can change until its parameters do: no events, no transition to take.
  bool Settled() const;
  // One advance while asleep, exactly as Advance far away would make it.
  void AdvanceAsleep(float seconds);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> parameters_;
  int state_ = -1;
  float time_ = 0.0f;    // seconds in the state, counting every pass
  bool fresh_ = false;   // entered and not advanced yet: events at the start time are due
  bool transitionsIdle_ = false;  // none can be taken until a parameter or the state changes
  uint64_t entries_ = 0; // counts state entries, so an event handler's Play is noticed
  // Until this time in the state entered as entry `quietEntries_`, no event is due.
  uint64_t quietEntries_ = 0;
  float quietUntil_ = -std::numeric_limits<float>::infinity();
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  std::vector<Binding> bindings_;  // one per track of the current state
  bool bound_ = false;
  bool allConstant_ = false;  // every bound track holds one value: the time does not matter
  bool posesBehind_ = false;  // advanced far away without sampling since the last sample
  // Kept by AnimatorSystem: whether it was far from the camera when last looked, and the
  // advances until it looks again.
  friend class AnimatorSystem;
  bool far_ = false;
  int framesToFarCheck_ = 0;
  uint64_t order_ = 0;        // when it was enabled, for the passes' order
  bool asleep_ = false;
  uint64_t asleepFrom_ = 0;   // the first pass it missed
  float asleepZ_ = 0.0f;      // where it lay along the course then
  long cell_ = 0;
  Animator* cellPrev_ = nullptr;  // the others asleep in its cell
  Animator* cellNext_ = nullptr;
  std::set<std::string> warned_;
};

}  // namespace engine
