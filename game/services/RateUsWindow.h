#pragma once

#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"

namespace engine {
class Button;
}

namespace TAK {

// The rate-us window: a rate button and a later button.
class RateUsWindow : public ModalWindow {
 public:
  // Authored on the window.
  engine::Ref<engine::Button> submitButton;
  engine::Ref<engine::Button> cancelButton;

  // Each makes `onComplete` its button's only listener.
  void SetActionOnSubmit(Action onComplete);
  void SetActionOnCancel(Action onComplete);

  // Rating records it and opens the store page, later only closes; either way it then asks to
  // close. The first press settles it: presses while it closes neither rate again nor open the
  // store page again.
  void Open(Action close) override;
};

}  // namespace TAK
