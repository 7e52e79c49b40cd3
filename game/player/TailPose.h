#pragma once

namespace Varko::Player {

// How the controller poses the tail, and so what its mesh must be: blend shape 0 (straightness)
// at 100 lays the tail along its local +z over 1 / kLengthScale mesh units, so that a local z
// scale of d x kLengthScale (over the character's scale) makes it exactly d world units long.
struct TailPose {
  static constexpr float kLengthScale = 0.104f;
  // Local x and y scale while a shot is out, and the whole scale it returns to when free.
  static constexpr float kScale = 3.0f;
  // Straightness of the free tail, which curls at this weight.
  static constexpr float kRestWeight = 24.0f;
  static constexpr float kStraightWeight = 100.0f;
  // A released tail is back within kCurlLeft of the way to its rest pose (its curl, its length
  // and its turn) this many seconds of game time later, at any frame rate: a tail still straight
  // after a release would read as a rope still hooked.
  static constexpr float kCurlTime = 0.15f;
  static constexpr float kCurlLeft = 0.05f;
};

}  // namespace Varko::Player
