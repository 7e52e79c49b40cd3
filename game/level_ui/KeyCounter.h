#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level_ui/KeySlot.h"

namespace Varko::UI {

// The HUD's row of key slots: as many keys can be shown as there are slots.
class KeyCounter : public engine::Behaviour {
 public:
  std::vector<engine::Ref<KeySlot>> slots;  // authored in the scene, left to right

  // Lights the first `count` slots and unlights the rest; a larger count lights them all.
  void SetKeycount(int count);
};

}  // namespace Varko::UI
