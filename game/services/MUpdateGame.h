#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/SaveController.h"
#include "game/services/IUpdateGame.h"
#include "game/services/ServerData.h"
#include "game/services/VersionState.h"

namespace TAK::UpdateGame {

// The version gate: keeps the last version the server announced (or the installed one when no
// answer was at hand) under "version" and tells whether it is newer than the installed build.
class MUpdateGame : public Main::Save::SaveController<VersionState>, public IUpdateGame {
 public:
  static constexpr const char* kComponentName = "version";

  MUpdateGame();
  ~MUpdateGame() override;

  // Joins the hub's save event and loads the stored record, or the default one.
  void Init() { Initialize(); }
  // Takes the network client's version now and every record it parses from here on.
  void Start();

  void OnRefreshServerData(const ServerData& serverData);
  // Remembers `version` (in memory); a newer one is stored and flushed at once and announced.
  void TryUpdateData(const std::string& version);

  engine::Event<>& OnRaiseVersion() override { return onRaiseVersion_; }
  bool IsRaiseVersion() const override;
  void ShowDialog() override {}

  // Whether `offered` is a newer major.minor.patch than `installed`, part by part as numbers;
  // parts after the third are ignored. Text that is not a non-negative 32-bit number where the
  // comparison needs one (a missing, empty or non-numeric part) answers not newer.
  static bool IsNewerVersion(std::string_view installed, std::string_view offered);

 protected:
  std::string ComponentName() const override { return kComponentName; }
  VersionState CreateDefaultState() const override { return VersionState::Default(); }
  void PrepareClearComponent() override;

 private:
  void LeaveNetwork();

  engine::Event<> onRaiseVersion_;
  engine::Ref<Main::Core::GameCore> networkHub_;  // the hub whose network client this listens to
};

}  // namespace TAK::UpdateGame
