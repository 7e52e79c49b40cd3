#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimatorSystem::OnAnimate(float deltaTime, float unscaledDeltaTime) {
  // Events may enable, disable or destroy animators while this runs, so the pass walks a copy;
  // nothing is freed inside a frame, so a destroyed one is still there to be asked.
  walking_.assign(animators_.begin(), animators_.end());
  for (Animator* a : walking_) {
    if (!a->IsAlive() || !a->IsActiveAndEnabled()) continue;
    a->Advance(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
  }
}

}  // namespace engine
