#include "platform/tweens/TweenSystem.h"

#include <algorithm>

#include "platform/tweens/Tweens.h"

namespace platform {

std::shared_ptr<TweenState> TweenSystem::Add(engine::Object& target, float duration, std::function<void(float)> apply) {
  auto state = std::make_shared<TweenState>();
  state->target = engine::Ref<engine::Object>(&target);
  state->duration = duration;
  state->apply = std::move(apply);
  tweens_.push_back(state);
  return state;
}

void TweenSystem::OnAnimate(float deltaTime, float unscaledDeltaTime) {
  // Up to this frame's count, by index: callbacks may start tweens (appended, so they first move
  // next frame) or kill them while the step runs; nothing leaves the list before the sweep below.
  for (std::size_t i = 0, count = tweens_.size(); i < count; ++i) {
    TweenState* const tween = tweens_[i].get();
    if (!tween->active) continue;
    if (!tween->target) {
      tween->active = false;
      continue;
    }
    tween->elapsed += tween->unscaled ? unscaledDeltaTime : deltaTime;
    const float progress = tween->duration > 0.0f ? std::min(tween->elapsed / tween->duration, 1.0f) : 1.0f;
    tween->apply(Tweens::DefaultEase(progress));
    if (progress >= 1.0f) {
      tween->active = false;
      if (auto done = std::move(tween->onComplete)) done();
    }
  }
  std::erase_if(tweens_, [](const auto& tween) { return !tween->active; });
}

int TweenSystem::RunningCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active; }));
}

}  // namespace platform
