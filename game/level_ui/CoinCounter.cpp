#include "game/level_ui/CoinCounter.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Varko::UI {

void CoinCounter::SetView(int value) {
  _ownValue = value;
  if (ownText) ownText->SetText(std::to_string(value));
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
    if (ownText) ownText->SetText(std::to_string(from - span * i / kRollDownSteps));
    co_await engine::WaitForSecondsRealtime{kRollDownSeconds / kRollDownSteps};
  }
  if (ownText) ownText->SetText(std::to_string(to));
  down_ = {};
}

engine::Vector3 CoinCounter::GetWorldIconPosition() const {
  return icon ? icon->transform().Position() : transform().Position();
}

}  // namespace Varko::UI
