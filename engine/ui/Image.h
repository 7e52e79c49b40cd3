#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A coloured rectangle (or rounded rectangle, or pill: fully rounded ends, a circle when square), whole or filled in part: horizontally,
// vertically or radially by fillAmount.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where filling starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
  // Radial360: Bottom 0, Right 1, Top 2, Left 3.
  enum class Shape { Rectangle, RoundedRectangle, Pill };

  Type GetType() const { return type_; }
  void SetType(Type t) { type_ = t, SetVerticesDirty(); }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m, SetVerticesDirty(); }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o, SetVerticesDirty(); }
  // Clamped to [0, 1].
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v, SetVerticesDirty(); }

  Shape GetShape() const { return shape_; }
  void SetShape(Shape s) { shape_ = s; }
  // Of a rounded rectangle, in canvas units.
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r; }

  Graphic::Shape ClipShape() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void FillRadial(VertexHelper& vh, const Rect& r) const;

  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  Shape shape_ = Shape::Rectangle;
  float cornerRadius_ = 0.0f;
};

}  // namespace engine
