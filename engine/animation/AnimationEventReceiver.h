#pragma once

#include <string>

namespace engine {

// A component that hears the animation events of the Animator on its object, by function name
// ("CompleteAnim", "Action1" ... "Action5" in this game).
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& function) = 0;
  // What the animator calls: the same, with the function's NameId, for receivers that tell names
  // apart every event and would rather compare numbers.
  virtual void OnAnimationEventId(int functionId, const std::string& function) {
    (void)functionId;
    OnAnimationEvent(function);
  }
};

}  // namespace engine
