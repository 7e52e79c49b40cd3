#pragma once

#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Varko::UI {

// The level's settings window: it switches sound effects, music and vibration in the player's
// settings (applied and stored at once). It owns its outcome: while it is open the level stands
// still, and it closes (its button, a tap beside the panel or the back key) giving the level back
// the time scale it had, a tip's freeze included. The HUD's gear presents it (SettingsButton).
class SettingsWindow : public TAK::ModalWindow {
 public:
  // Authored by the level's builder; the window and its backdrop are built hidden.
  engine::Ref<engine::GameObject> backdrop;  // dims the level and takes the taps beside the panel
  engine::Ref<engine::Button> backdropButton;
  engine::Ref<engine::Button> soundButton;
  engine::Ref<engine::Button> musicButton;
  engine::Ref<engine::Button> vibrationButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Image> soundSwitch;
  engine::Ref<engine::Image> musicSwitch;
  engine::Ref<engine::Image> vibrationSwitch;
  engine::Ref<engine::Text> soundState;
  engine::Ref<engine::Text> musicState;
  engine::Ref<engine::Text> vibrationState;
  engine::Color onColor;
  engine::Color offColor;

  bool IsOpen() const { return _open; }
  void Open(TAK::Action close) override;
  void Close();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void Show();

  bool _open = false;
  TAK::Action _close;
  float _timeScale = 1.0f;
  std::size_t _escapeIndex = 0;  // where the back key's action to close sits on its stack
};

}  // namespace Varko::UI
