#pragma once

#include "engine/core/Ref.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"

namespace engine {
class Button;
}

namespace TAK::Components {
class LinkText;
}

namespace TAK::GDPR::UI {

// The consent window: a text whose link 0 opens the terms of use and link 1 the privacy policy,
// and the agree button. A clicked link opens in the window's next frame; of several clicks in one
// frame the first wins.
class GDPRWindow : public ModalWindow {
 public:
  // Authored on the window.
  engine::Ref<Components::LinkText> linkText;
  engine::Ref<engine::Button> submitButton;

  // The submit button's only listener from now on calls `onComplete`.
  void SetActionOnSubmit(Action onComplete);
  // Records the link to open, unless one is already waiting.
  void OnClickLink(int linkID);

  // Agreeing records the consent, then asks to close.
  void Open(Action close) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int _choiceUser = -1;
};

}  // namespace TAK::GDPR::UI
