#include "game/boot/WindowLoader.h"
#include "game/core/SoundCue.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/boot/SystemWindow.h"
#include "game/services/GDPRWindow.h"
#include "game/services/RateUsWindow.h"
#include "platform/tweens/Tweens.h"

namespace TAK {

namespace {

// The pop: overshoot to 115 % of the resting size, then settle.
constexpr float kOvershoot = 1.15f;
constexpr float kShowPhase1 = 0.25f;
constexpr float kShowPhase2 = 0.15f;
constexpr float kHidePhase1 = 0.15f;
constexpr float kHidePhase2 = 0.25f;
// The backdrop darkens to half-transparent black while a window shows.
constexpr float kBlackoutAlpha = 0.5f;
constexpr float kBlackoutShowTime = 0.4f;
constexpr float kBlackoutHideTime = 0.39f;
// Windows are laid out for screens up to this long (long side over short side).
constexpr float kReferenceAspect = 16.0f / 9.0f;

}  // namespace

// The backdrop is reset when the window set is made rather than on its first frame, so a window
// shown by a component that starts earlier keeps its backdrop.
void WindowLoader::Awake() {
  if (!blackout) return;
  blackout->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  blackout->SetEnabled(false);
}

void WindowLoader::Initialize(engine::GameObject& gm) {
  animatedWindow_ = &gm;
  _startLocalScale = gm.transform().LocalScale();
  SetResolutionAdaptation();
}

void WindowLoader::SetResolutionAdaptation() {
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const float aspect = width < height ? height / width : width / height;
  if (kReferenceAspect - aspect < 0.0f) _startLocalScale = _startLocalScale * (kReferenceAspect / aspect);
}

void WindowLoader::Show(Action onShow) {
  Varko::Audio::Cue(Varko::Audio::SoundCue::WindowPop);
  if (animatedWindow_) animatedWindow_->transform().SetLocalScale({0.0f, 0.0f, _startLocalScale.z});
  if (blackout) {
    blackout->SetEnabled(true);
    blackout->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  }
  FadeBlackout(kBlackoutAlpha, kBlackoutShowTime, false);
  DoAnim({kShowPhase1, kShowPhase2, {_startLocalScale.x, _startLocalScale.y}, std::move(onShow)});
}

void WindowLoader::Hide(Action onHide) {
  FadeBlackout(0.0f, kBlackoutHideTime, true);
  DoAnim({kHidePhase1, kHidePhase2, {0.0f, 0.0f}, std::move(onHide)});
}

void WindowLoader::Present(ModalWindow& window, Action onClosed) {
  window.gameObject().SetActive(true);
  engine::Ref<WindowLoader> self(this);
  window.Open([self, onClosed = std::move(onClosed)] {
    if (self) self->Hide(onClosed);
  });
  Initialize(window.gameObject());
  Show(nullptr);
}

void WindowLoader::ShowGDPRWindow(Action onComplete) {
  if (gdprWindow) Present(*gdprWindow, std::move(onComplete));
}

void WindowLoader::ShowHardUpdateWindow() {
  if (hardUpdateWindow) Present(*hardUpdateWindow, nullptr);
}

void WindowLoader::ShowRateUsWindow(Action onComplete) {
  if (rateusWindow) Present(*rateusWindow, std::move(onComplete));
}

void WindowLoader::FadeBlackout(float alpha, float duration, bool disableAtEnd) {
  // A fade still running from an earlier show or hide would otherwise finish over this one (and a
  // hide's end would switch off the backdrop of the window shown after it).
  blackoutTween_.Kill();
  if (!blackout) return;
  blackoutTween_ = platform::Tweens::Color(*blackout, {0.0f, 0.0f, 0.0f, alpha}, duration);
  if (disableAtEnd) {
    engine::Ref<engine::Image> image = blackout;
    blackoutTween_.OnComplete([image] {
      if (image) image->SetEnabled(false);
    });
  }
}

void WindowLoader::DoAnim(AnimObjectData data) {
  tweenerX.Kill();
  tweenerY.Kill();
  if (!animatedWindow_) return;
  engine::Transform& window = animatedWindow_->transform();
  tweenerX = platform::Tweens::ScaleX(window, _startLocalScale.x * kOvershoot, data.timePhase1).SetUnscaledTime();
  engine::Ref<WindowLoader> self(this);
  tweenerY = platform::Tweens::ScaleY(window, _startLocalScale.y * kOvershoot, data.timePhase1)
                 .SetUnscaledTime()
                 .OnComplete([self, data = std::move(data)] {
                   if (self) self->Settle(data);
                 });
}

void WindowLoader::Settle(const AnimObjectData& data) {
  tweenerX.Kill();
  tweenerY.Kill();
  if (!animatedWindow_) return;
  engine::Transform& window = animatedWindow_->transform();
  tweenerX = platform::Tweens::ScaleX(window, data.dataTo.x, data.timePhase2).SetUnscaledTime();
  tweenerY = platform::Tweens::ScaleY(window, data.dataTo.y, data.timePhase2)
                 .SetUnscaledTime()
                 .OnComplete([actionEnd = data.actionEnd] {
                   if (actionEnd) actionEnd();
                 });
}

}  // namespace TAK
