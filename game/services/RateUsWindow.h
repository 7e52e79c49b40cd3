#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Action.h"

namespace engine {
class Button;
}

namespace TAK {

// The rate-us window: a rate button and a later button.
class RateUsWindow : public engine::Behaviour {
 public:
  // Authored on the window.
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> cancelButton;

  // Each makes `onComplete` its button's only listener.
  void SetActionOnSubmit(Action onComplete);
  void SetActionOnCancel(Action onComplete);
};

}  // namespace TAK
