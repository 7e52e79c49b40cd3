#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/Action.h"
#include "game/core/ModalWindow.h"
#include "platform/tweens/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace TAK {

class RateUsWindow;
class SystemWindow;
namespace GDPR::UI {
class GDPRWindow;
}

// Presents the modal windows (forced update, consent, rate-us) with one pop animation over a
// darkening backdrop; each window settles its own outcome (game/core/ModalWindow.h). One window is animated at a time; a new animation
// cuts off the running one where it stands. Window scales move on unscaled time, so windows
// animate while the game is slowed or frozen; the backdrop fades in game time.
class WindowLoader : public engine::Behaviour {
 public:
  // One animation request: overshoot for timePhase1, then settle at dataTo for timePhase2.
  struct AnimObjectData {
    float timePhase1 = 0.0f;
    float timePhase2 = 0.0f;
    engine::Vector2 dataTo;
    Action actionEnd;  // when the settle phase has finished; may be empty
  };

  // Authored on the window set.
  engine::Ref<engine::Image> blackout;
  engine::Ref<SystemWindow> hardUpdateWindow;
  engine::Ref<GDPR::UI::GDPRWindow> gdprWindow;
  engine::Ref<RateUsWindow> rateusWindow;

  // Makes `gm` the animated window; its local scale now is its resting scale.
  void Initialize(engine::GameObject& gm);
  // Shrinks the resting scale on screens longer than 16:9.
  void SetResolutionAdaptation();
  // Pops the window in; `onShow` when it has settled.
  void Show(Action onShow);
  // Pops the window out to scale zero (it stays active); `onHide` when it has vanished.
  void Hide(Action onHide);
  void DoAnim(AnimObjectData data);

  // Activates `window`, opens it (it wires its buttons) and pops it in; when the window asks to
  // close, pops it out and then runs `onClosed`.
  void Present(ModalWindow& window, Action onClosed);

  // The window set's windows, each through Present (nothing happens for one not authored).
  // Consent: agreeing records it, then the window closes and `onComplete` runs.
  void ShowGDPRWindow(Action onComplete);
  // Forced update: the button opens the store page; the window never closes.
  void ShowHardUpdateWindow();
  // Rate-us: rating records it and opens the store page, later only closes; either way
  // `onComplete` runs once the window has closed.
  void ShowRateUsWindow(Action onComplete);

  engine::Vector3 StartLocalScale() const { return _startLocalScale; }

  void Awake() override;

 private:
  void FadeBlackout(float alpha, float duration, bool disableAtEnd);
  void Settle(const AnimObjectData& data);

  engine::Vector3 _startLocalScale{1.0f, 1.0f, 1.0f};
  engine::Ref<engine::GameObject> animatedWindow_;
  platform::Tween tweenerX;
  platform::Tween tweenerY;
  platform::Tween blackoutTween_;
};

}  // namespace TAK
