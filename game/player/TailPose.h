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
  // Share of the remaining way the free tail moves back to its rest pose each frame.
  static constexpr float kRelax = 0.05f;
};

}  // namespace Varko::Player
