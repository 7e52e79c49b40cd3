#pragma once

#include <memory>
#include <string>

#include "game/core/SaveController.h"
#include "game/services/GDPRState.h"
#include "game/services/IGDPR.h"

namespace TAK::GDPR {

// The consent component, made and loaded on first access; the hub drops it on a game restart,
// so the next access loads the stored record afresh.
class MGDPR : public Main::Save::SaveController<GDPRState>,
              public IGDPR,
              public std::enable_shared_from_this<MGDPR> {
 public:
  static constexpr const char* kComponentName = "gdpr";

  static IGDPR* Instance();

  // Joins the hub's save event, loads the stored record (or the default) and registers with the
  // hub so that a restart clears this component.
  void Init();

  bool IsFirstLauched() const override { return State().value().FirstLaunched; }
  void TryFirstLauched() override;
  bool IsApply() const override { return State().value().Applied; }
  void Complete() override;

 protected:
  std::string ComponentName() const override { return kComponentName; }
  GDPRState CreateDefaultState() const override { return GDPRState::Default(); }
  void PrepareClearComponent() override {}
  void ClearComponent() override;
};

}  // namespace TAK::GDPR
