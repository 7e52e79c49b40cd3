#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PlaneSection.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;

// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody up its parent
// chain (AttachedRigidbody) and moves with it; without one it is static.
//
// Static colliders read their pose when they are enabled, when their shape changes, and when
// their transform or an ancestor's is written (the physics world watches their transforms), so a
// step costs nothing for the static colliders that stand still.
//
// Only the cut through the course plane counts (see PlaneSection): rotations are expected about the
// x axis, or half turns that mirror the course.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // In the object's local space.
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);

  // The Rigidbody this collider belongs to, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;

  // The current cut through the course plane, in world coordinates.
  virtual PlaneSection Section() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // A shape property changed: the fixture is rebuilt before the next step or query.
  void ShapeChanged();
  // World-space centre, in-plane angle and absolute world scale, the pieces every Section needs.
  void WorldFrame(Vector2& center, float& angle, Vector3& scale) const;

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vector3 center_;

  // Kept by PhysicsWorld.
  bool registered_ = false;
  b2Fixture* fixture_ = nullptr;
  b2Body* owner_ = nullptr;        // the body the fixture hangs on (a rigidbody's or a static one)
  Rigidbody* attached_ = nullptr;  // resolved attachment, while registered
  // The last look-up of the nearest body up the parent chain, and the versions it holds for.
  Rigidbody* resolved_ = nullptr;
  uint64_t resolvedBodies_ = 0;
  uint64_t resolvedHierarchy_ = 0;
  PlaneSection built_;             // the section the fixture was built from, in the owner's frame
  size_t listIndex_ = 0;
  size_t pendingIndex_ = 0;
  bool pending_ = false;
  bool touched_ = false;  // its fixture was built since the last step's trigger pass
};

}  // namespace engine
