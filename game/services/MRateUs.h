#pragma once

#include <string>

#include "game/core/ScopedSaveController.h"
#include "game/services/IRateUs.h"
#include "game/services/RateUsState.h"

namespace TAK::RateUs {

// The rate-us component, made and loaded on first access; the hub drops it on a game restart.
// The first question of each component's life withholds the prompt (a run never opens with it);
// every later one answers whether the player has rated.
class MRateUs : public Main::Save::ScopedSaveController<MRateUs, RateUsState>, public IRateUs {
 public:
  static constexpr const char* kComponentName = "rateus";

  static IRateUs* Instance() { return &Scoped(); }

  bool IsRate() override;
  void Complete() override;

 protected:
  std::string ComponentName() const override { return kComponentName; }
  RateUsState CreateDefaultState() const override { return RateUsState::Default(); }
  void PrepareClearComponent() override {}

 private:
  int _countCalls = 0;  // questions asked of this component
};

}  // namespace TAK::RateUs
