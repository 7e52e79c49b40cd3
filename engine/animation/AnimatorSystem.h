#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

// Advances the enabled animators in frame step 6, in the order they were enabled.
class AnimatorSystem final : public EngineSystem {
 public:
  void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  std::vector<Animator*> animators_;
  std::vector<Animator*> walking_;  // the pass's copy, kept to spare an allocation a frame
};

}  // namespace engine
