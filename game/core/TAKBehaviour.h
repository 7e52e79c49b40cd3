#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/core/Action.h"

namespace TAK::Common {

// Base of the framework's components that need delayed calls.
class TAKBehaviour : public engine::Behaviour {
 public:
  // Runs TryEnumerator(delay, onComplete) on this component. The call comes at the earliest in
  // the next frame, never inside this call; the routine dies with the component's object.
  engine::Coroutine DoAfterDelay(float delay, Action onComplete);

  // A routine, not yet started, that waits `delay` seconds of game time and then calls
  // `onComplete` once (if it is set). Another component may start it to own the wait.
  static engine::Routine TryEnumerator(float delay, Action onComplete);
};

}  // namespace TAK::Common
