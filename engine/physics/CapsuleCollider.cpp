/*
 * Turns a capsule into a circle or a rounded bar in the y-z plane, and passes property values that
 * differ on through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height == height_) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Debug::LogError("CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z)");
    return;
  }
  if (axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

PlaneSection CapsuleCollider::Section() const {
  PlaneSection s;
  Vector3 scale;
  WorldFrame(s.center, s.angle, scale);
  const float axes[3] = {scale.x, scale.y, scale.z};
  const float along = axes[direction_];
  // The larger of the two cross scales sets the radius, so uneven scaling still gives a round
  // section.
  const float across = std::max(axes[(direction_ + 1) % 3], axes[(direction_ + 2) % 3]);
  s.radius = std::fabs(radius_) * across;
  // Half the straight part between the caps: at scale 1, radius 0.5 and height 2 give 1 - 0.5 =
  // 0.5, while height 1 gives 0 and so a circle.
  const float half = std::fabs(height_) * along * 0.5f - s.radius;
  if (direction_ == 0 || half <= 0.0f) {
    s.kind = PlaneSection::Kind::Circle;
    return s;
  }
  s.kind = PlaneSection::Kind::Capsule;
  s.halfLength = half;
  if (direction_ == 1) s.angle += Mathf::PI * 0.5f;  // the local y axis is a quarter turn on from z
  return s;
}

}  // namespace engine
