#include "game/services/MSettings.h"

namespace TAK::Settings {

void MSettings::SetSound(bool on) {
  State()->Sound = on;
  Save(true);
}

void MSettings::SetMusic(bool on) {
  State()->Music = on;
  Save(true);
}

void MSettings::SetVibration(bool on) {
  State()->Vibration = on;
  Save(true);
}

}  // namespace TAK::Settings
