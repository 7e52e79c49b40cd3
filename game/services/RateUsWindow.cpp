#include "game/services/RateUsWindow.h"

#include <utility>

#include "engine/ui/Button.h"

namespace TAK {

namespace {

void ReplaceListeners(const engine::Ref<engine::Button>& button, Action onComplete) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  if (onComplete) button->onClick().AddListener(std::move(onComplete));
}

}  // namespace

void RateUsWindow::SetActionOnSubmit(Action onComplete) { ReplaceListeners(submitButton, std::move(onComplete)); }

void RateUsWindow::SetActionOnCancel(Action onComplete) { ReplaceListeners(cancelButton, std::move(onComplete)); }

}  // namespace TAK
