#pragma once

#include <functional>
#include <memory>

namespace platform {

struct TweenState;

// Handle of a tween made by Tweens; an empty handle (no tween) is harmless to use.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state);

  // Called once, in the frame the tween reaches its end value.
  Tween& OnComplete(std::function<void()> callback);
  // Runs on unscaled time, ignoring the engine's time scale.
  Tween& SetUnscaledTime(bool unscaled = true);
  // Stops the tween where it stands; its completion callback never fires.
  void Kill();
  bool IsActive() const;

 private:
  std::shared_ptr<TweenState> state_;
};

}  // namespace platform
