#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace platform {

// One running tween, shared by the system that advances it and the handles that control it.
struct TweenState {
  engine::Ref<engine::Object> target;
  std::function<void(float eased)> apply;  // sets the target's value for an eased progress
  float duration = 0.0f;
  float elapsed = 0.0f;
  bool unscaled = false;
  bool active = true;
  std::function<void()> onComplete;
};

// Advances every tween in frame step 6 (animators and tweens), on game time or unscaled time,
// eased with Tweens::DefaultEase, and fires the completion callbacks there. A tween whose target
// has been destroyed ends quietly: no value is set and no callback fires. A tween made during a
// frame's step (in a completion callback, say) first moves in the next frame.
class TweenSystem : public engine::EngineSystem {
 public:
  std::shared_ptr<TweenState> Add(engine::Object& target, float duration, std::function<void(float eased)> apply);
  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
  // Tweens that have neither finished nor been killed.
  int RunningCount() const;

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace platform
