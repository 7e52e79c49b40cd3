#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiVersion.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

// Sets its canvas's scale factor from the screen size, so a layout made for the reference
// resolution fits any window.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) {
    mode_ = m;
    UiVersion::Changed();  // the canvas is sized again
  }
  Vector2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) {
    reference_ = r;
    UiVersion::Changed();  // the canvas is sized again
  }
  ScreenMatchMode GetScreenMatchMode() const { return match_; }
  void SetScreenMatchMode(ScreenMatchMode m) {
    match_ = m;
    UiVersion::Changed();  // the canvas is sized again
  }
  // 0 matches the width, 1 the height, in between a geometric blend of the two.
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float v) {
    matchWidthOrHeight_ = v;
    UiVersion::Changed();  // the canvas is sized again
  }
  // The factor of ConstantPixelSize.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float v) {
    scaleFactor_ = v;
    UiVersion::Changed();  // the canvas is sized again
  }

  // The factor for a screen of this size.
  float FactorFor(Vector2 screen) const;
  void Apply(Canvas& canvas) const;

 protected:
  void OnEnable() override;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{1080.0f, 1920.0f};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
