/*
 * Cuts a box down to its y-z rectangle, with half extents in z, y order; only a size that differs
 * reaches ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

PlaneSection BoxCollider::Section() const {
  PlaneSection s;
  Vector3 scale;
  WorldFrame(s.center, s.angle, scale);
  s.kind = PlaneSection::Kind::Box;
  s.halfExtents = {std::fabs(size_.z * scale.z) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
  return s;
}

}  // namespace engine
