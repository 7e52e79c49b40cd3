#include "engine/render/ViewState.h"

#include <cmath>
#include <initializer_list>

namespace engine {

bool ViewState::SphereVisible(Vector3 c, float radius) const {
  const Matrix4& m = viewProjection;
  // The six clip planes, from the rows of the matrix.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const float a = m.At(3, 0) + sign * m.At(axis, 0);
      const float b = m.At(3, 1) + sign * m.At(axis, 1);
      const float cc = m.At(3, 2) + sign * m.At(axis, 2);
      const float d = m.At(3, 3) + sign * m.At(axis, 3);
      const float length = std::sqrt(a * a + b * b + cc * cc);
      if (a * c.x + b * c.y + cc * c.z + d < -radius * length) return false;
    }
  }
  return true;
}

}  // namespace engine
