/*
 * Makes tweens of scale and colour by giving TweenSystem a function that sets the blended value.
 * The start value is read once, when the tween is made, and the progress arrives already eased.
 * The functions hold plain references to the target, which works because TweenSystem checks that
 * the target still exists before each call.
 */
#include "platform/tweens/Tweens.h"

#include "engine/core/Runtime.h"
#include "platform/tweens/TweenSystem.h"

namespace platform {
namespace {

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

Tween Start(engine::Object& target, float duration, std::function<void(float)> apply) {
  return Tween(engine::Runtime::GetSystem<TweenSystem>().Add(target, duration, std::move(apply)));
}

// One axis of the local scale, from its value now; the other axes stay as they are each frame.
Tween ScaleAxis(engine::Transform& target, float engine::Vector3::*axis, float to, float duration) {
  const float from = target.LocalScale().*axis;
  return Start(target, duration, [&target, axis, from, to](float e) {
    // Read afresh each time, so ScaleX and ScaleY can run on one target together.
    engine::Vector3 s = target.LocalScale();
    s.*axis = Lerp(from, to, e);
    target.SetLocalScale(s);
  });
}

}  // namespace

float Tweens::DefaultEase(float t) {
  // Starts fast and slows to the end: 0.5 gives 1 - 0.25 = 0.75, while 0 and 1 map to themselves.
  const float rest = 1.0f - t;
  return 1.0f - rest * rest;
}

Tween Tweens::ScaleX(engine::Transform& target, float to, float duration) {
  return ScaleAxis(target, &engine::Vector3::x, to, duration);
}

Tween Tweens::ScaleY(engine::Transform& target, float to, float duration) {
  return ScaleAxis(target, &engine::Vector3::y, to, duration);
}

Tween Tweens::Color(engine::Image& target, engine::Color to, float duration) {
  return Color(
      target, [&target] { return target.Color(); }, [&target](engine::Color c) { target.SetColor(c); }, to, duration);
}

Tween Tweens::Color(engine::Object& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                    engine::Color to, float duration) {
  const engine::Color from = get();
  return Start(target, duration, [set = std::move(set), from, to](float e) {
    set(engine::Color::Lerp(from, to, e));
  });
}

}  // namespace platform
