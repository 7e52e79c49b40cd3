#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The global random generator; the same seed gives the same sequence.
class Random {
 public:
  static void InitState(uint32_t seed);
  // min inclusive, max exclusive (max when max <= min).
  static int Range(int min, int max);
  // min and max inclusive.
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
};

}  // namespace engine
