#pragma once

#include <string>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace TAK::Common {

// Turns the animation events of clips into callbacks. Each slot starts empty, so firing one that
// nobody listens to does nothing. Users either replace a slot's listeners (Clear, then Add) or add
// and later remove their own handler.
class AnimStopAction : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  engine::Event<> OnAnimComplete;
  engine::Event<> OnAnimAction1;
  engine::Event<> OnAnimAction2;
  engine::Event<> OnAnimAction3;
  engine::Event<> OnAnimAction4;
  engine::Event<> OnAnimAction5;

  // The targets of the animation events placed in clips.
  void CompleteAnim() { OnAnimComplete.Raise(); }
  void Action1() { OnAnimAction1.Raise(); }
  void Action2() { OnAnimAction2.Raise(); }
  void Action3() { OnAnimAction3.Raise(); }
  void Action4() { OnAnimAction4.Raise(); }
  void Action5() { OnAnimAction5.Raise(); }

  // An animation event of the animator on this object, by the name of its target above; other
  // names are not this relay's.
  void OnAnimationEvent(const std::string& function) override;
  void OnAnimationEventId(int functionId, const std::string& function) override;
};

}  // namespace TAK::Common
