#pragma once

#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"

namespace engine {
class Button;
}

namespace TAK {

// The forced-update window: one button, which opens the store page at every press; the window
// never closes.
class SystemWindow : public ModalWindow {
 public:
  // Authored on the window.
  engine::Ref<engine::Button> button;

  // The button's only listener from now on calls `onComplete`.
  void SetActionOnSubmit(Action onComplete);

  void Open(Action close) override;
};

}  // namespace TAK
