#include "game/services/MRateUs.h"

#include "game/core/EngineScoped.h"
#include "game/core/GameCore.h"

namespace TAK::RateUs {

using Instances = Common::EngineScoped<MRateUs>;

IRateUs* MRateUs::Instance() {
  std::shared_ptr<MRateUs>& instance = Instances::Get();
  if (!instance) {
    instance = std::make_shared<MRateUs>();
    instance->Init();
  }
  return instance.get();
}

void MRateUs::Init() {
  Initialize();
  if (Main::Core::GameCore* hub = Main::Core::GameCore::Instance()) hub->Register(shared_from_this());
}

bool MRateUs::IsRate() {
  if (_countCalls == 0) {
    _countCalls = 1;
    return true;
  }
  ++_countCalls;
  return State().value().Rated;
}

void MRateUs::Complete() {
  State().value().Rated = true;
  Save(true);
}

void MRateUs::ClearComponent() {
  std::shared_ptr<MRateUs>& instance = Instances::Get();
  if (instance.get() == this) instance.reset();
}

}  // namespace TAK::RateUs
