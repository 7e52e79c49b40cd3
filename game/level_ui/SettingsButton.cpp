/*
 * Listens for the gear's click and passes the settings window to the presenter; without either of
 * them a press does nothing.
 */
#include "game/level_ui/SettingsButton.h"

#include "engine/ui/Button.h"
#include "game/boot/WindowLoader.h"
#include "game/level_ui/SettingsWindow.h"

namespace Varko::UI {

void SettingsButton::Awake() {
  if (button) button->onClick().AddListener(this, &SettingsButton::Press);
}

void SettingsButton::Press() {
  if (!window || !presenter || window->IsOpen()) return;
  presenter->Present(*window, nullptr);
}

}  // namespace Varko::UI
