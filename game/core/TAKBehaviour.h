#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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
  // Stops every delayed call of DoAfterDelay still waiting: a restart clears the component's work,
  // and a step left over from before would act on the restarted game.
  void CancelDelayedCalls();

  // A routine, not yet started, that waits `delay` seconds of game time and then calls
  // `onComplete` once (if it is set). Another component may start it to own the wait.
  static engine::Routine TryEnumerator(float delay, Action onComplete);

 private:
  engine::Routine DelayedCall(std::uint64_t key, float delay, Action onComplete);

  // The delayed calls still waiting, by key; each takes itself off when its wait is over.
  std::vector<std::pair<std::uint64_t, engine::Coroutine>> delayed_;
  std::uint64_t nextDelayedKey_ = 0;
};

}  // namespace TAK::Common
