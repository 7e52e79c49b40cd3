#pragma once

#include <string>

#include "game/core/ScopedSaveController.h"
#include "game/services/SettingsState.h"

namespace TAK::Settings {

// The player's switches for sound effects, music and vibration: made and loaded on first access
// (the game's sound component asks at start), written and flushed at every change so a switch
// survives a crash; the hub drops it on a game restart.
class MSettings : public Main::Save::ScopedSaveController<MSettings, SettingsState> {
 public:
  static constexpr const char* kComponentName = "settings";

  static MSettings& Instance() { return Scoped(); }

  bool Sound() const { return State()->Sound; }
  bool Music() const { return State()->Music; }
  bool Vibration() const { return State()->Vibration; }
  void SetSound(bool on);
  void SetMusic(bool on);
  void SetVibration(bool on);

 protected:
  std::string ComponentName() const override { return kComponentName; }
  SettingsState CreateDefaultState() const override { return SettingsState::Default(); }
};

}  // namespace TAK::Settings
