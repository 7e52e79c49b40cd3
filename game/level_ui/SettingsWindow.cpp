#include "game/level_ui/SettingsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCue.h"
#include "game/core/GameCore.h"
#include "game/services/BackButton.h"
#include "game/services/MSettings.h"
#include "platform/tweens/Tweens.h"

namespace Varko::UI {
namespace {

TAK::Main::BackButton* BackKey() {
  auto* hub = TAK::Main::Core::GameCore::Instance();
  return hub ? hub->BackButton() : nullptr;
}

}  // namespace

void SettingsWindow::Start() {
  if (settingsButton) settingsButton->onClick().AddListener(this, &SettingsWindow::Open);
  if (soundButton) soundButton->onClick().AddListener(this, &SettingsWindow::ToggleSound);
  if (musicButton) musicButton->onClick().AddListener(this, &SettingsWindow::ToggleMusic);
  if (vibrationButton) vibrationButton->onClick().AddListener(this, &SettingsWindow::ToggleVibration);
  if (closeButton) closeButton->onClick().AddListener(this, &SettingsWindow::Close);
  if (backdropButton) backdropButton->onClick().AddListener(this, &SettingsWindow::Close);
}

void SettingsWindow::OnDestroy() {
  // A level left with the window open (a scene change) still gives back its time.
  if (_open) Close();
}

void SettingsWindow::Open() {
  if (_open) return;
  _open = true;
  _timeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0.0f);
  if (TAK::Main::BackButton* back = BackKey()) {
    _escapeIndex = back->EscapeActions.size();
    const engine::Ref<SettingsWindow> self(this);
    back->EscapeActions.push_back([self] {
      if (self) self.Get()->Close();
    });
  }
  if (window) window->SetActive(true);
  Show();
  Pop();
  Audio::Cue(Audio::SoundCue::WindowPop);
}

void SettingsWindow::Pop() {
  engine::Transform* p = panel.Get();
  if (!p || popSeconds <= 0.0f) return;
  // In unscaled time: the level stands still while the window is open.
  p->SetLocalScale({popFrom, popFrom, 1.0f});
  const engine::Ref<engine::Transform> target(p);
  const float settle = popSeconds * 0.5f;
  platform::Tweens::ScaleY(*p, popOvershoot, popSeconds).SetUnscaledTime();
  platform::Tweens::ScaleX(*p, popOvershoot, popSeconds).SetUnscaledTime().OnComplete([target, settle] {
    if (!target) return;
    platform::Tweens::ScaleX(*target.Get(), 1.0f, settle).SetUnscaledTime();
    platform::Tweens::ScaleY(*target.Get(), 1.0f, settle).SetUnscaledTime();
  });
}

void SettingsWindow::Close() {
  if (!_open) return;
  _open = false;
  engine::Time::SetTimeScale(_timeScale);
  if (TAK::Main::BackButton* back = BackKey(); back && _escapeIndex < back->EscapeActions.size()) {
    back->EscapeActions.erase(back->EscapeActions.begin() + static_cast<std::ptrdiff_t>(_escapeIndex));
  }
  if (window) window->SetActive(false);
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
