#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` (local units, scaled by the largest axis of the world scale); in the course
// plane a circle.
class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  PlaneSection Section() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
