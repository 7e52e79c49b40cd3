/*
 * Keeps the number the coin label stands for and brings the label to a new one, at once or by a
 * roll. The held value becomes the target as soon as a roll begins, so a later roll starts from
 * there even if the label is still on its way.
 */
#include "game/level_ui/CoinCounter.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Varko::UI {

void CoinCounter::SetView(int value) {
  _ownValue = value;
  Show(value);
}

void CoinCounter::RollTo(int value) {
  if (down_) {
    StopCoroutine(down_);
    down_ = {};
  }
  if (value < _ownValue && ownText) {
    down_ = StartCoroutine(RollDown(_ownValue, value));
  } else if (counter) {
    counter->Execute(_ownValue, value, nullptr);
  }
  _ownValue = value;
}

engine::Routine CoinCounter::RollDown(int from, int to) {
  const long long span = static_cast<long long>(from) - to;
  for (int i = 1; i < kRollDownSteps; ++i) {
    // From 100 to 40 the span is 60: step 1 shows 100 - 60 / 24 = 98 and step 12 shows 70.
    Show(static_cast<int>(from - span * i / kRollDownSteps));
    co_await engine::WaitForSecondsRealtime{kRollDownSeconds / kRollDownSteps};
  }
  Show(to);
  down_ = {};
}

void CoinCounter::Show(int value) {
  if (!ownText) return;
  if (counter) {
    counter->fit.Show(*ownText, std::to_string(value));
  } else {
    ownText->SetText(std::to_string(value));
  }
}

engine::Vector3 CoinCounter::GetWorldIconPosition() const {
  return icon ? icon->transform().Position() : transform().Position();
}

}  // namespace Varko::UI
