#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
namespace TAK {
class WindowLoader;
}

namespace Varko::UI {

class SettingsWindow;

// The HUD's gear: a press has the level's window presenter present the settings window, unless it
// is open already.
class SettingsButton : public engine::Behaviour {
 public:
  // Authored by the level's builder.
  engine::Ref<engine::Button> button;
  engine::Ref<SettingsWindow> window;
  engine::Ref<TAK::WindowLoader> presenter;

  void Awake() override;

 private:
  void Press();
};

}  // namespace Varko::UI
