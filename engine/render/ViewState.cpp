#include "engine/render/ViewState.h"

#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <limits>

namespace engine {

namespace {

// Calls f(a, b, c, d) for the six clip planes a x + b y + c z + d >= 0, from the rows of the
// view-projection matrix; stops and answers false when f does.
template <class F>
bool AllPlanes(const Matrix4& m, F&& f) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      if (!f(m.At(3, 0) + sign * m.At(axis, 0), m.At(3, 1) + sign * m.At(axis, 1), m.At(3, 2) + sign * m.At(axis, 2),
             m.At(3, 3) + sign * m.At(axis, 3)))
        return false;
    }
  }
  return true;
}

}  // namespace

bool ViewState::SphereVisible(Vector3 c, float radius) const {
  return AllPlanes(viewProjection, [&](float a, float b, float cc, float d) {
    return a * c.x + b * c.y + cc * c.z + d >= -radius * std::sqrt(a * a + b * b + cc * cc);
  });
}

bool ViewState::BoxVisible(Vector3 c, Vector3 e) const {
  return AllPlanes(viewProjection, [&](float a, float b, float cc, float d) {
    // The box's corner furthest along the plane's normal is inside or the whole box is outside.
    return a * c.x + b * c.y + cc * c.z + d >= -(std::fabs(a) * e.x + std::fabs(b) * e.y + std::fabs(cc) * e.z);
  });
}

ViewState::Stretch ViewState::ZStretchWithin(Vector2 xRange, Vector2 yRange) const {
  // A box passes a plane a x + b y + c z + d >= 0 only if some point of it does. Within the x and
  // y ranges the most a x + b y + d can reach is `reach`, so a point at z passes only if
  // reach + c z >= 0: z at or beyond one bound, on the side c points to. The stretch is where
  // every plane allows. The box test sums in float; the margins here are far wider than its
  // rounding, so the stretch errs only by being wider.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr Stretch kAll{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  if (std::isnan(xRange.x + xRange.y + yRange.x + yRange.y)) return kAll;
  double from = -kInf, to = kInf;
  bool none = false;
  AllPlanes(viewProjection, [&](float a, float b, float c, float d) {
    const double ax = std::max(double{a} * xRange.x, double{a} * xRange.y);
    const double by = std::max(double{b} * yRange.x, double{b} * yRange.y);
    const double reach = ax + by + d + 1e-5 * (std::fabs(ax) + std::fabs(by) + std::fabs(d)) + 1e-6;
    if (c > 0.0f) from = std::max(from, -reach / c);
    else if (c < 0.0f) to = std::min(to, -reach / c);
    else if (reach < 0.0) none = true;
    return true;
  });
  if (std::isnan(from) || std::isnan(to)) return kAll;  // infinite ranges
  const double pad = 1.0 + 1e-5 * std::max(std::isinf(from) ? 0.0 : std::fabs(from), std::isinf(to) ? 0.0 : std::fabs(to));
  from -= pad;
  to += pad;
  if (none || from > to) return {1.0f, 0.0f};
  return {static_cast<float>(from), static_cast<float>(to)};
}

ViewState::RaySlopes ViewState::PixelRaySlopes() const {
  // A perspective projection maps a slope s to s x m(0,0) across the screen's -1 to 1.
  const float sx = std::fabs(projection.At(0, 0)) > 1e-12f ? projection.At(0, 0) : 1.0f;
  const float sy = std::fabs(projection.At(1, 1)) > 1e-12f ? projection.At(1, 1) : 1.0f;
  return {{2.0f / (static_cast<float>(width) * sx), 2.0f / (static_cast<float>(height) * sy)}, {-1.0f / sx, -1.0f / sy}};
}

}  // namespace engine
