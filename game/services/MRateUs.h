#pragma once

#include <memory>
#include <string>

#include "game/core/SaveController.h"
#include "game/services/IRateUs.h"
#include "game/services/RateUsState.h"

namespace TAK::RateUs {

// The rate-us component, made and loaded on first access; the hub drops it on a game restart.
// The first question of each component's life withholds the prompt (a run never opens with it);
// every later one answers whether the player has rated.
class MRateUs : public Main::Save::SaveController<RateUsState>,
                public IRateUs,
                public std::enable_shared_from_this<MRateUs> {
 public:
  static constexpr const char* kComponentName = "rateus";

  static IRateUs* Instance();

  // Joins the hub's save event, loads the stored record (or the default) and registers with the
  // hub so that a restart clears this component.
  void Init();

  bool IsRate() override;
  void Complete() override;

 protected:
  std::string ComponentName() const override { return kComponentName; }
  RateUsState CreateDefaultState() const override { return RateUsState::Default(); }
  void PrepareClearComponent() override {}
  void ClearComponent() override;

 private:
  int _countCalls = 0;  // questions asked of this component
};

}  // namespace TAK::RateUs
