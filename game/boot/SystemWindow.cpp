#include "game/boot/SystemWindow.h"

#include <utility>

#include "engine/ui/Button.h"

namespace TAK {

void SystemWindow::SetActionOnSubmit(Action onComplete) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  if (onComplete) button->onClick().AddListener(std::move(onComplete));
}

}  // namespace TAK
