#pragma once

namespace Varko::Player {

// How the hook's rope changes length while held: one rule for the hook and for whatever
// foresees its swings (the bot).
struct RopeRule {
  float hookMax = 0.0f;        // the longest rope kept while held
  float hookMaxComply = 0.0f;  // reeled in per physics step while the rope is longer

  // The rope's length after one physics step of a held swing.
  float Reeled(float length) const { return length > hookMax ? length - hookMaxComply : length; }
};

}  // namespace Varko::Player
