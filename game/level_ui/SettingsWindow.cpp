/*
 * Stops game time while the window is open and puts the earlier scale back when it closes or is
 * destroyed. Open also pushes a closing action onto the back key's stack and remembers its
 * position, which Close needs to take it off again. The close button, the backdrop and the back
 * key all end in Close, which runs the opener's callback last. The toggles write to the shared
 * settings and then repaint from them.
 */
#include "game/level_ui/SettingsWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/services/BackButton.h"
#include "game/services/MSettings.h"

namespace Varko::UI {
namespace {

// Null when there is no game core; callers then go without the back key.
TAK::Main::BackButton* BackKey() {
  auto* hub = TAK::Main::Core::GameCore::Instance();
  return hub ? hub->BackButton() : nullptr;
}

}  // namespace

void SettingsWindow::Awake() {
  if (soundButton) soundButton->onClick().AddListener(this, &SettingsWindow::ToggleSound);
  if (musicButton) musicButton->onClick().AddListener(this, &SettingsWindow::ToggleMusic);
  if (vibrationButton) vibrationButton->onClick().AddListener(this, &SettingsWindow::ToggleVibration);
  if (closeButton) closeButton->onClick().AddListener(this, &SettingsWindow::Close);
  if (backdropButton) backdropButton->onClick().AddListener(this, &SettingsWindow::Close);
}

void SettingsWindow::OnDestroy() {
  // A level left with the window open (a scene change) still gives back its time.
  if (_open) engine::Time::SetTimeScale(_timeScale);
}

void SettingsWindow::Open(TAK::Action close) {
  // A second Open would record the frozen scale 0 as the one to restore, leaving the level stopped
  // after Close. It is ignored, and its callback is dropped.
  if (_open) return;
  _open = true;
  _close = std::move(close);
  _timeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0.0f);
  if (TAK::Main::BackButton* back = BackKey()) {
    // Taken before the push, so it is the index the new action is about to occupy.
    _escapeIndex = back->EscapeActions.size();
    const engine::Ref<SettingsWindow> self(this);
    back->EscapeActions.push_back([self] {
      if (self) self.Get()->Close();
    });
  }
  // Its own backdrop: the presenter's fades in game time, which stands still here.
  if (backdrop) backdrop->SetActive(true);
  Show();  // its presenter pops it in, with the pop's sound
}

void SettingsWindow::Close() {
  if (!_open) return;
  _open = false;
  engine::Time::SetTimeScale(_timeScale);
  if (TAK::Main::BackButton* back = BackKey(); back && _escapeIndex < back->EscapeActions.size()) {
    back->EscapeActions.erase(back->EscapeActions.begin() + static_cast<std::ptrdiff_t>(_escapeIndex));
  }
  if (backdrop) backdrop->SetActive(false);
  // Emptied before the call, so a callback that opens the window again can store a new action
  // without it being overwritten here.
  TAK::Action close = std::exchange(_close, nullptr);
  if (close) close();
}

void SettingsWindow::ToggleSound() {
  auto& settings = TAK::Settings::MSettings::Instance();
  settings.SetSound(!settings.Sound());
  Show();
}

void SettingsWindow::ToggleMusic() {
  auto& settings = TAK::Settings::MSettings::Instance();
  settings.SetMusic(!settings.Music());
  Show();
}

void SettingsWindow::ToggleVibration() {
  auto& settings = TAK::Settings::MSettings::Instance();
  settings.SetVibration(!settings.Vibration());
  Show();
}

// Paints all three rows from what the settings report, not from the button pressed, so opening and
// toggling share one path.
void SettingsWindow::Show() {
  const auto& settings = TAK::Settings::MSettings::Instance();
  auto paint = [this](engine::Image* knob, engine::Text* state, bool on) {
    if (knob) knob->SetColor(on ? onColor : offColor);
    if (state) state->SetText(on ? "ON" : "OFF");
  };
  paint(soundSwitch.Get(), soundState.Get(), settings.Sound());
  paint(musicSwitch.Get(), musicState.Get(), settings.Music());
  paint(vibrationSwitch.Get(), vibrationState.Get(), settings.Vibration());
}

}  // namespace Varko::UI
