#pragma once

#include <string>

#include "game/core/ScopedSaveController.h"
#include "game/services/GDPRState.h"
#include "game/services/IGDPR.h"

namespace TAK::GDPR {

// The consent component, made and loaded on first access; the hub drops it on a game restart,
// so the next access loads the stored record afresh.
class MGDPR : public Main::Save::ScopedSaveController<MGDPR, GDPRState>, public IGDPR {
 public:
  static constexpr const char* kComponentName = "gdpr";

  static IGDPR* Instance() { return &Scoped(); }

  bool IsFirstLauched() const override { return State().value().FirstLaunched; }
  void TryFirstLauched() override;
  bool IsApply() const override { return State().value().Applied; }
  void Complete() override;

 protected:
  std::string ComponentName() const override { return kComponentName; }
  GDPRState CreateDefaultState() const override { return GDPRState::Default(); }
  void PrepareClearComponent() override {}
};

}  // namespace TAK::GDPR
