/*
 * Creates the settings component on first access, registers it with the hub if there is one, and
 * saves after each switch is set.
 */
#include "game/services/MSettings.h"

#include "game/core/EngineScoped.h"
#include "game/core/GameCore.h"

namespace TAK::Settings {

MSettings& MSettings::Instance() {
  std::shared_ptr<MSettings>& instance = Common::EngineScoped<MSettings>::Get();
  if (!instance) {
    instance = std::make_shared<MSettings>();
    instance->Initialize();
    if (Main::Core::GameCore* hub = Main::Core::GameCore::Instance()) hub->Register(instance);
  }
  return *instance;
}

void MSettings::ClearComponent() {
  std::shared_ptr<MSettings>& instance = Common::EngineScoped<MSettings>::Get();
  // The identity test keeps a component that has already been replaced from dropping its
  // successor.
  if (instance.get() == this) instance.reset();
}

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
