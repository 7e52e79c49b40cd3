#pragma once

#include "platform/json/JsonRecord.h"

namespace TAK::Settings {

// The player's settings, stored under "settings".
struct SettingsState {
  bool Sound = true;      // sound effects
  bool Music = true;
  bool Vibration = true;

  static SettingsState Default() { return SettingsState{}; }
};
SKYSWING_RECORD(SettingsState, Sound, Music, Vibration)

}  // namespace TAK::Settings
