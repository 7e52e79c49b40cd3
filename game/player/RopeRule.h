#pragma once

#include <algorithm>

namespace Varko::Player {

// How the hook's rope changes length while held: one rule for the hook and for whatever
// foresees its swings (the bot).
struct RopeRule {
  float hookMax = 0.0f;        // the longest rope kept while held
  float hookMaxComply = 0.0f;  // reeled in per physics step while the rope is longer
  // The shortest rope: a shot caught right next to the climber would spin it round its grab
  // point on a rope shorter than its body, faster and faster, for as long as the finger is held.
  float hookMin = 0.0f;

  // The rope's length when the hook catches `distance` from the climber.
  float Caught(float distance) const { return std::max(distance, hookMin); }
  // The rope's length after one physics step of a held swing.
  float Reeled(float length) const { return length > hookMax ? std::max(hookMin, length - hookMaxComply) : length; }
};

}  // namespace Varko::Player
