#pragma once

#include "engine/math/Color.h"

namespace engine {

// Something with a colour that animations may drive (UI images and texts, renderers). Implemented
// by components; the Animator finds it with GetComponent<ColorTarget>().
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual engine::Color Color() const = 0;
  virtual void SetColor(engine::Color color) = 0;
};

}  // namespace engine
