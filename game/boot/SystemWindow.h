#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Action.h"

namespace engine {
class Button;
}

namespace TAK {

// The forced-update window: one button.
class SystemWindow : public engine::Behaviour {
 public:
  // Authored on the window.
  engine::Ref<engine::Button> button;

  // The button's only listener from now on calls `onComplete`.
  void SetActionOnSubmit(Action onComplete);
};

}  // namespace TAK
