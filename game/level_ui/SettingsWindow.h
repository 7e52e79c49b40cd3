#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Varko::UI {

// The settings window of a level: the HUD's gear opens it; it switches sound effects, music and
// vibration in the player's settings (applied and stored at once). While it is open the level
// stands still, and closing it (its button, a tap beside the panel or the back key) gives the
// level back the time scale it had, a tip's freeze included.
class SettingsWindow : public engine::Behaviour {
 public:
  // Authored by the level's HUD builder; `window` is built hidden.
  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::Button> settingsButton;  // the HUD's gear
  engine::Ref<engine::Button> soundButton;
  engine::Ref<engine::Button> musicButton;
  engine::Ref<engine::Button> vibrationButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> backdropButton;
  engine::Ref<engine::Image> soundSwitch;
  engine::Ref<engine::Image> musicSwitch;
  engine::Ref<engine::Image> vibrationSwitch;
  engine::Ref<engine::Text> soundState;
  engine::Ref<engine::Text> musicState;
  engine::Ref<engine::Text> vibrationState;
  engine::Color onColor;
  engine::Color offColor;
  engine::Ref<engine::Transform> panel;  // pops in: from popFrom to popOvershoot, then settles at 1
  float popFrom = 1.0f;
  float popOvershoot = 1.0f;
  float popSeconds = 0.0f;  // the rise; the settle takes half of it

  bool IsOpen() const { return _open; }
  void Open();
  void Close();

  void Start() override;
  void OnDestroy() override;

 private:
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void Show();
  void Pop();

  bool _open = false;
  float _timeScale = 1.0f;
  size_t _escapeIndex = 0;  // where the back key's action to close sits on its stack
};

}  // namespace Varko::UI
