#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace Player {

// The player's wardrobe, stored under "wardrobe": the looks bought or won (the default look is
// owned without being listed), the look worn, and how many key chests have been opened.
struct WardrobeState {
  std::vector<std::string> Owned;
  std::string Worn;    // empty until a look is first worn: the default look
  int ChestsOpened = 0;

  static WardrobeState Default() { return WardrobeState{}; }
};
SKYSWING_RECORD(WardrobeState, Owned, Worn, ChestsOpened)

}  // namespace Player
