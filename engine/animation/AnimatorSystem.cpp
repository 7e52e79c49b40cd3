#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }

namespace {

// Along the course from the camera, beyond which an animator's poses go unsampled (see
// Animator::Advance); looked at again every few advances, so with the camera's top speed what is
// nearer than the view's half-width plus a wide margin always samples.
constexpr float kFarAlongCourse = 60.0f;
constexpr int kAdvancesBetweenChecks = 10;

bool FarFrom(const Animator& a, const Camera* camera) {
  // UI poses are in canvas units, not the course's; they are never far.
  if (!camera || CachedCast<const RectTransform>(&a.transform())) return false;
  return std::fabs(a.transform().Position().z - camera->transform().Position().z) > kFarAlongCourse;
}

}  // namespace

void AnimatorSystem::OnAnimate(float deltaTime, float unscaledDeltaTime) {
  const Camera* camera = Camera::Main();
  // Events may enable, disable or destroy animators while this runs, so the pass walks a copy;
  // nothing is freed inside a frame, so a destroyed one is still there to be asked.
  walking_.assign(animators_.begin(), animators_.end());
  for (Animator* a : walking_) {
    if (!a->IsAlive() || !a->IsActiveAndEnabled()) continue;
    if (a->framesToFarCheck_-- <= 0) {
      a->framesToFarCheck_ = kAdvancesBetweenChecks - 1;
      a->far_ = FarFrom(*a, camera);
    }
    a->Advance(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime, camera && a->far_);
  }
}

}  // namespace engine
