/*
 * Builds the mesh of a solid or partly filled rectangle and works out its rounded clip. Linear
 * fills shrink the rectangle before it becomes one quad, while radial fills become a triangle fan
 * around the centre. Rounding stays out of the mesh: ClipShape computes it from the current
 * rectangle at each call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float v) {
  v = Mathf::Clamp01(v);
  if (v == fillAmount_) return;
  fillAmount_ = v;
  SetVerticesDirty();
}

Graphic::Shape Image::ClipShape() const {
  const Rect r = rectTransform().GetRect();
  // Half the shorter side is the largest radius at which opposite corners do not overlap.
  const float half = std::min(std::fabs(r.width), std::fabs(r.height)) * 0.5f;
  switch (shape_) {
    case Shape::Rectangle: return Graphic::ClipShape();
    case Shape::RoundedRectangle: return {r, std::clamp(cornerRadius_, 0.0f, half)};
    case Shape::Pill: return {r, half};
  }
  return Graphic::ClipShape();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = rectTransform().GetRect();
  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == FillMethod::Radial360) {
      FillRadial(vh, r);
      return;
    }
    if (fillMethod_ == FillMethod::Horizontal) {
      const float w = r.width * fillAmount_;
      // Keeps the far edge fixed: x -100, width 200 and fill 0.25 give w 50 and x 50, so the right
      // edge stays at 100.
      if (fillOrigin_ == 1) r.x = r.XMax() - w;
      r.width = w;
    } else {
      const float h = r.height * fillAmount_;
      if (fillOrigin_ == 1) r.y = r.YMax() - h;
      r.height = h;
    }
  }
  AddWhiteQuad(vh, r);
}

void Image::FillRadial(VertexHelper& vh, const Rect& r) const {
  const Vector2 c = r.Center();
  const float hx = r.width * 0.5f, hy = r.height * 0.5f;
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  const float sweep = fillAmount_ * 360.0f;

  // Offsets along the sweep where the outline must bend: its ends and the corners between.
  std::vector<float> offsets{0.0f, sweep};
  for (float sx : {1.0f, -1.0f}) {
    for (float sy : {1.0f, -1.0f}) {
      const float corner = std::atan2(sy * hy, sx * hx) * Mathf::Rad2Deg;
      // Turns the corner's angle into a distance along the sweep, in [0, 360). For a square filled
      // clockwise from the bottom (-90), the bottom-left corner at -135 gives 45 and the top-right
      // at 45 gives -135, wrapped to 225; a half fill (sweep 180) keeps only the first of these.
      float d = std::fmod((corner - start) * dir, 360.0f);
      if (d < 0.0f) d += 360.0f;
      if (d > 0.0f && d < sweep) offsets.push_back(d);
    }
  }
  std::sort(offsets.begin(), offsets.end());

  auto onOutline = [&](float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    const float cx = std::cos(a), cy = std::sin(a);
    // Distance from the centre to the nearer of the side and top or bottom edges; an axis the ray
    // hardly moves along is skipped to avoid dividing by almost zero.
    float t = 1e30f;
    if (std::fabs(cx) > 1e-6f) t = std::min(t, hx / std::fabs(cx));
    if (std::fabs(cy) > 1e-6f) t = std::min(t, hy / std::fabs(cy));
    return Vector2{c.x + cx * t, c.y + cy * t};
  };
  vh.AddVert(WhiteVertex(c.x, c.y));
  for (float d : offsets) {
    const Vector2 p = onOutline(start + dir * d);
    vh.AddVert(WhiteVertex(p.x, p.y));
  }
  // Vertex 0 must be the centre, which holds because OnPopulateMesh cleared the mesh first.
  for (int i = 1; i + 1 < vh.CurrentVertCount(); ++i) vh.AddTriangle(0, i, i + 1);
}

}  // namespace engine
