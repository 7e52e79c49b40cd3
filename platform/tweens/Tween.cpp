/*
 * Passes calls on a handle to the TweenState shared with TweenSystem; a tween that has ended takes
 * no new callback.
 */
#include "platform/tweens/Tween.h"

#include "platform/tweens/TweenSystem.h"

namespace platform {

Tween::Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (state_ && state_->active) state_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (state_) state_->unscaled = unscaled;
  return *this;
}

void Tween::Kill() {
  if (!state_) return;
  state_->active = false;
  // Also releases whatever the callback had captured.
  state_->onComplete = nullptr;
}

bool Tween::IsActive() const { return state_ && state_->active; }

}  // namespace platform
