#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiVersion.h"

namespace engine {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a UI tree. A screen-overlay canvas covers the screen: its rectangle is the screen
// divided by the scale factor, placed so that world units are screen pixels (origin bottom-left).
// A world-space canvas is placed by its transform and drawn inside the 3D scene. Overlay canvases
// are drawn on top of everything, lower sorting orders first; within a canvas, in hierarchy order.
class Canvas : public Behaviour {
 public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) {
    if (mode != renderMode_) UiVersion::Changed();
    renderMode_ = mode;
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    if (order != sortingOrder_) UiVersion::Changed();
    sortingOrder_ = order;
  }
  // Canvas units to pixels (set by a CanvasScaler).
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) {
    const float factor = s > 0.0f ? s : 1.0f;
    if (factor != scaleFactor_) UiVersion::Changed();
    scaleFactor_ = factor;
  }

  bool IsRootCanvas() const;
  RectTransform* rectTransform() const;

  // For a root overlay: applies the scaler and fits the rectangle to the screen.
  void UpdateRect();
  // Active graphics of this canvas, in drawing order.
  std::vector<Graphic*> Graphics() const;
  // The same into `into`, whose room is reused.
  void Graphics(std::vector<Graphic*>& into) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
