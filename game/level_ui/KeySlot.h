#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Varko::UI {

// One key slot of the HUD; its animator lights it through the bool "Lit".
class KeySlot : public engine::Behaviour {
 public:
  static constexpr const char* kLit = "Lit";

  engine::Ref<engine::Animator> ownAnim;  // authored in the scene

  void SetLit(bool isLit);
};

}  // namespace Varko::UI
