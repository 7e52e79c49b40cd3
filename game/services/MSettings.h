#pragma once

#include <memory>
#include <string>

#include "game/core/SaveSingleController.h"
#include "game/services/SettingsState.h"

namespace TAK::Settings {

// The player's switches for sound effects, music and vibration: made and loaded on first access
// (the game's sound component asks at start) and written and flushed by itself at every change,
// so a switch survives a crash; it takes no part in the hub's save event. The hub drops it on a
// game restart, so the next access reads the store afresh.
class MSettings : public Main::Save::SaveSingleController<SettingsState>, public std::enable_shared_from_this<MSettings> {
 public:
  static constexpr const char* kComponentName = "settings";

  static MSettings& Instance();

  bool Sound() const { return State()->Sound; }
  bool Music() const { return State()->Music; }
  bool Vibration() const { return State()->Vibration; }
  void SetSound(bool on);
  void SetMusic(bool on);
  void SetVibration(bool on);

 protected:
  std::string ComponentName() const override { return kComponentName; }
  SettingsState CreateDefaultState() const override { return SettingsState::Default(); }
  void ClearComponent() override;
};

}  // namespace TAK::Settings
