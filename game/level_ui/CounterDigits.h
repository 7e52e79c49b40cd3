#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Action.h"
#include "game/level_ui/NumberFit.h"

namespace engine {
class Text;
}

namespace CustomComponents {

// A number label that rolls from one value to another in whole steps, in game time. A roll lasts
// about `duration` seconds (up to a second when the frames are too long for steps of one); the
// last text shown is always the target.
class CounterDigits : public engine::Behaviour {
 public:
  // Authored in the scene.
  float duration = 1.0f;  // seconds
  engine::Ref<engine::Text> textComponent;
  Varko::UI::NumberFit fit;  // whether a long number shrinks to keep inside the label

  // Rolls from currentCount to endCount; onComplete (may be empty) runs when the roll ends. A roll
  // in progress is stopped and reports its completion at once, and what it had not yet counted is
  // added to the new target. A target at or below the start is shown at once.
  void Execute(int currentCount, int endCount, TAK::Action onComplete);

  // Amount the roll in progress has still to count; 0 when idle.
  int Delta() const { return _delta; }

 private:
  engine::Routine AnimCounter(int currentCount, int endCount);
  void Show(long long value);

  engine::Coroutine roll_;
  int _delta = 0;
  TAK::Action _onComplete;
};

}  // namespace CustomComponents
