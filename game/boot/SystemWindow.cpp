#include "game/boot/SystemWindow.h"

#include <utility>

#include "engine/ui/Button.h"

namespace TAK {

void SystemWindow::SetActionOnSubmit(Action onComplete) {
  if (!button) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

}  // namespace TAK
