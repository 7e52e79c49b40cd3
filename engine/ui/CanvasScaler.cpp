/*
 * Picks a scale factor from the screen size and the scaler's settings and stores it in a canvas.
 * Enabling the scaler makes an active canvas on the same object refit itself.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::FactorFor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (reference_.x <= 0.0f || reference_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float wr = screen.x / reference_.x, hr = screen.y / reference_.y;
  switch (match_) {
    case ScreenMatchMode::Expand: return std::min(wr, hr);
    case ScreenMatchMode::Shrink: return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blended in log space, so that halving one side and doubling the other cancel out.
  const float t = Mathf::Clamp01(matchWidthOrHeight_);
  // With ratios 2 and 0.5 and t 0.5, the logs 1 and -1 blend to 0, so the factor is 1; a plain
  // average would give 1.25.
  return std::exp2(Mathf::LerpUnclamped(std::log2(wr), std::log2(hr), t));
}

void CanvasScaler::Apply(Canvas& canvas) const {
  canvas.SetScaleFactor(FactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}));
}

void CanvasScaler::OnEnable() {
  if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) canvas->UpdateRect();
}

}  // namespace engine
