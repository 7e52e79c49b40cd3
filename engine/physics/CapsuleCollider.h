#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule of `height` (end to end) and `radius` along a local axis (`direction`: 0 x, 1 y, 2 z).
// In the course plane: a rounded bar for y and z, a circle for x.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int axis);
  PlaneSection Section() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
