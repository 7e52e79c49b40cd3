#pragma once

#include <string>

#include "game/core/SaveController.h"
#include "game/player/IPlayer.h"
#include "game/player/PlayerState.h"

namespace Player {

// The player's progress, stored under "player". Reading or writing before Init (or after the
// state has been emptied) throws std::bad_optional_access.
class MPlayer : public TAK::Main::Save::SaveController<PlayerState>, public IPlayer {
 public:
  static constexpr const char* kComponentName = "player";

  // Joins the hub's save event and loads the stored record, or the default one.
  void Init() { Initialize(); }
  void Start() {}

  int Level() const override { return State().value().Level; }
  void SetLevel(int value) override { State().value().Level = value; }
  int Currency() const override { return State().value().Currency; }
  void SetCurrency(int value) override { State().value().Currency = value; }
  int Keys() const override { return State().value().Keys; }
  void SetKeys(int value) override { State().value().Keys = value; }
  bool TutorialStart() const override { return State().value().TutorialStart; }
  void SetTutorialStart(bool value) override { State().value().TutorialStart = value; }

 protected:
  std::string ComponentName() const override { return kComponentName; }
  PlayerState CreateDefaultState() const override { return PlayerState::Default(); }
  void PrepareClearComponent() override {}
  const TAK::Main::Save::MethodTable<SaveController>& DeclaredMethods() const override;

 private:
  // Data migrations, called by name only; each step has a step before and after it.
  void Migration_create_migrations_state_before() {}
  void Migration_create_migrations_state();
  void Migration_create_migrations_state_after() {}
  void Migration_1_0_0_before() {}
  void Migration_1_0_0() {}
  void Migration_1_0_0_after() {}
};

}  // namespace Player
