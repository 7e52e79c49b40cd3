#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A collider's cut through the course plane, in the plane's world coordinates: (z, y) pairs, angles
// in radians turning from +z towards +y.
struct PlaneSection {
  enum class Kind { Circle, Box, Capsule };
  Kind kind = Kind::Box;
  Vector2 center;
  float angle = 0.0f;        // box: its local z axis; capsule: the line through its cap centres
  Vector2 halfExtents;       // box: along its local z and y axes
  float radius = 0.0f;       // circle and capsule
  float halfLength = 0.0f;   // capsule: from its centre to each cap centre
};

}  // namespace engine
