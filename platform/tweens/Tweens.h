#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "platform/tweens/Tween.h"

namespace platform {

// The tweening library: a transform's local X or Y scale, or a colour, moved from its value at
// the moment the tween is made to `to` over `duration` seconds of game time (unscaled time on
// request), advanced by the TweenSystem in frame step 6.
class Tweens {
 public:
  static Tween ScaleX(engine::Transform& target, float to, float duration);
  static Tween ScaleY(engine::Transform& target, float to, float duration);
  static Tween Color(engine::Image& target, engine::Color to, float duration);
  // A colour of `target`, read and written through the two functions (an image's colour, say);
  // they are only called while `target` lives.
  static Tween Color(engine::Object& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                     engine::Color to, float duration);

  // The one easing of every tween: quadratic ease-out, 1 - (1 - t)^2 for progress t in [0, 1].
  // It starts fast and settles gently, the usual default of tweening libraries.
  static float DefaultEase(float t);
};

}  // namespace platform
