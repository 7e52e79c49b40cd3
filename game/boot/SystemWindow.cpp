/*
 * Wires the window's single button to the store page; Open drops the close callback it receives,
 * so nothing here can dismiss the window.
 */
#include "game/boot/SystemWindow.h"

#include <utility>

#include "engine/ui/Button.h"
#include "game/core/GameCore.h"
#include "game/services/GlobalSettings.h"

namespace TAK {

void SystemWindow::SetActionOnSubmit(Action onComplete) {
  if (!button) return;
  // Without this, opening the window twice would open the page twice per press.
  button->onClick().RemoveAllListeners();
  if (onComplete) button->onClick().AddListener(std::move(onComplete));
}

void SystemWindow::Open(Action) {
  SetActionOnSubmit([] { Main::Core::GameCore::OpenURL(Main::Config::GlobalSettings::Instance().GetStoreURL()); });
}

}  // namespace TAK
