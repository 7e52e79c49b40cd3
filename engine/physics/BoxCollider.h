#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local units) around `center`; in the course plane its y-z rectangle.
class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);
  PlaneSection Section() const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
