#pragma once

#include "platform/json/JsonRecord.h"

namespace Player {

// The player's stored progress.
struct PlayerState {
  int Level = 0;              // levels won so far; the level being played is Level + 1
  int Currency = 0;           // coin balance
  int Keys = 0;               // keys collected
  bool TutorialStart = false; // the built-in tutorial has been completed

  static PlayerState Default() { return PlayerState{}; }
};
SKYSWING_RECORD(PlayerState, Level, Currency, Keys, TutorialStart)

}  // namespace Player
