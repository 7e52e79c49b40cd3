#include "engine/render/ViewState.h"

#include <cmath>
#include <initializer_list>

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

ViewState::RaySlopes ViewState::PixelRaySlopes() const {
  // A perspective projection maps a slope s to s x m(0,0) across the screen's -1 to 1.
  const float sx = std::fabs(projection.At(0, 0)) > 1e-12f ? projection.At(0, 0) : 1.0f;
  const float sy = std::fabs(projection.At(1, 1)) > 1e-12f ? projection.At(1, 1) : 1.0f;
  return {{2.0f / (static_cast<float>(width) * sx), 2.0f / (static_cast<float>(height) * sy)}, {-1.0f / sx, -1.0f / sy}};
}

}  // namespace engine
