/*
 * Registers the progress record's migration steps under their names, so they can be found by
 * string, and defines the one step that has work to do.
 */
#include "game/player/MPlayer.h"

namespace Player {

const TAK::Main::Save::MethodTable<MPlayer::SaveController>& MPlayer::DeclaredMethods() const {
  static const auto table = TAK::Main::Save::MethodTable<SaveController>::Of<MPlayer>({
      {"Migration_create_migrations_state_before", &MPlayer::Migration_create_migrations_state_before},
      {"Migration_create_migrations_state", &MPlayer::Migration_create_migrations_state},
      {"Migration_create_migrations_state_after", &MPlayer::Migration_create_migrations_state_after},
      {"Migration_1_0_0_before", &MPlayer::Migration_1_0_0_before},
      {"Migration_1_0_0", &MPlayer::Migration_1_0_0},
      {"Migration_1_0_0_after", &MPlayer::Migration_1_0_0_after},
  });
  return table;
}

void MPlayer::Migration_create_migrations_state() {
  Load();
  Reset();
  // Emptying the state comes last; until one is loaded again, Level() and the other accessors
  // throw.
  State().reset();
}

}  // namespace Player
