#pragma once

#include "engine/core/Event.h"

namespace Varko::Audio {

// What the game's parts announce for the ear (and the hand) where no event of theirs says it
// already; the game's sound component listens. The amount is the cue's own measure (a climb
// step's multiplier), 0 where it has none.
enum class SoundCue {
  Banana,
  Coin,
  Key,
  ObstacleHit,
  Fall,
  Loss,
  ClimbStep,
  TrapSwing,
  Roof,
  Victory,
  CoinLanded,
  CounterRoll,
  WindowPop,
};

engine::Event<SoundCue, float>& SoundCues();
inline void Cue(SoundCue cue, float amount = 0.0f) { SoundCues().Raise(cue, amount); }

}  // namespace Varko::Audio
