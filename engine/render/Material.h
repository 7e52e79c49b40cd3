#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// A procedural surface drawn over the colour, computed in the shader (no texture images).
enum class SurfacePattern {
  None,
  // A facade: a grid of windows on the side faces, `patternScale` windows per world unit across
  // and up (rounded to whole windows per face), some lit brighter than others.
  Windows,
  // Bands across the v texture coordinate, `patternScale.y` per unit of v.
  Stripes,
};

// How a mesh looks. Alpha below 1 draws it blended, after the opaque ones.
struct Material {
  Color color = Color::white();
  SurfacePattern pattern = SurfacePattern::None;
  Color patternColor = Color::white();
  Vector2 patternScale{1.0f, 1.0f};
  // 0 is fully lit by the sun and the ambient light, 1 shows the colour as it is.
  float emission = 0.0f;
};

}  // namespace engine
