/*
 * Gives a sphere's circular cut through the course plane, reporting a shape change only when the
 * radius differs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

PlaneSection SphereCollider::Section() const {
  PlaneSection s;
  Vector3 scale;
  WorldFrame(s.center, s.angle, scale);
  s.kind = PlaneSection::Kind::Circle;
  // Radius 0.5 at scale (1, 3, 2) gives 1.5.
  s.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
  return s;
}

}  // namespace engine
