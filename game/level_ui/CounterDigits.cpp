#include "game/level_ui/CounterDigits.h"
#include "game/core/SoundCue.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/TAKUtilities.h"

namespace CustomComponents {

namespace {

constexpr double kRoundingTolerance = 1e-6;

}  // namespace

void CounterDigits::Execute(int currentCount, int endCount, TAK::Action onComplete) {
  const int remainder = _delta;
  _delta = (endCount - currentCount) + remainder;
  if (roll_) {
    StopCoroutine(roll_);
    roll_ = {};
  }
  TAK::Action interrupted = std::exchange(_onComplete, std::move(onComplete));
  if (interrupted) interrupted();
  roll_ = StartCoroutine(AnimCounter(currentCount, endCount + std::max(remainder, 0)));
}

engine::Routine CounterDigits::AnimCounter(int currentCount, int endCount) {
  // Nothing left to count (a reward of 0, or a roll that was already done) ends at its target:
  // the step would otherwise come from a division by zero.
  if (_delta > 0 && currentCount < endCount) {
    const float frame = engine::Time::DeltaTime();
    const float interval = std::max(duration / static_cast<float>(_delta), frame);
    // interval x _delta, taken without the division, and a float's rounding (1/60 s is a little
    // over) is not allowed to add a step.
    const double span = std::max(static_cast<double>(duration), static_cast<double>(frame) * _delta);
    const int step = std::max(1, static_cast<int>(std::ceil(span * (1.0 - kRoundingTolerance))));
    long long value = currentCount;
    while (value < endCount) {
      _delta -= step;
      value += step;
      Show(value);
      Varko::Audio::Cue(Varko::Audio::SoundCue::CounterRoll);
      co_await engine::WaitForSeconds{interval};
    }
  }
  _delta = 0;
  Show(endCount);
  TAK::Action done = std::exchange(_onComplete, nullptr);
  if (done) done();
}

void CounterDigits::Show(long long value) {
  if (!textComponent) return;
  const int shown = static_cast<int>(std::min<long long>(value, INT_MAX));
  fit.Show(*textComponent, TAK::Common::TAKUtilities::GetGivenValue(shown, ""));
}

}  // namespace CustomComponents
