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
  if (counter) counter->Execute(_ownValue, value, nullptr);
  _ownValue = value;
}

engine::Vector3 CoinCounter::GetWorldIconPosition() const {
  return icon ? icon->transform().Position() : transform().Position();
}

}  // namespace Varko::UI
