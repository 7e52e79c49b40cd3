#include "game/services/MGDPR.h"

#include "game/core/EngineScoped.h"
#include "game/core/GameCore.h"

namespace TAK::GDPR {

using Instances = Common::EngineScoped<MGDPR>;

IGDPR* MGDPR::Instance() {
  std::shared_ptr<MGDPR>& instance = Instances::Get();
  if (!instance) {
    instance = std::make_shared<MGDPR>();
    instance->Init();
  }
  return instance.get();
}

void MGDPR::Init() {
  Initialize();
  if (Main::Core::GameCore* hub = Main::Core::GameCore::Instance()) hub->Register(shared_from_this());
}

void MGDPR::TryFirstLauched() {
  State().value().FirstLaunched = false;
  Save(true);
}

void MGDPR::Complete() {
  State().value().Applied = true;
  Save(true);
}

void MGDPR::ClearComponent() {
  std::shared_ptr<MGDPR>& instance = Instances::Get();
  if (instance.get() == this) instance.reset();
}

}  // namespace TAK::GDPR
