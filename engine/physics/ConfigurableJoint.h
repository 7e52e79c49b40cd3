#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class b2Joint;

namespace engine {

class Rigidbody;

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

// The limit of the limited linear axes. `bounciness` (0..1) is the share of the outward speed that
// comes back when the limit is reached. `contactDistance` is kept for the API only: the rope's
// limit is always solved ahead of contact, so it changes nothing here.
struct SoftJointLimit {
  float limit = 0.0f;
  float bounciness = 0.0f;
  float contactDistance = 0.0f;
  constexpr bool operator==(const SoftJointLimit&) const = default;
};

// Ties this object's Rigidbody (added when missing) to `connectedBody`, or to a fixed point of the
// world when there is none. In the course plane the linear y and z motions decide what it is:
//   both Limited  a rope: the anchors stay at most `linearLimit.limit` apart (a Box2D distance
//                 joint from 0 to the limit);
//   both Locked   a fixed point: the anchors stay together; with angular x also Locked the bodies
//                 keep their relative turn (a weld);
//   both Free     no constraint.
// Mixed y and z motions are taken as the looser of the two, with a warning. Linear x is carried by
// the engine and angular y and z turn out of the plane, so those motions change nothing.
//
// Every change (motions, limit, bodies, anchors) takes effect before the next physics step; a limit
// that the bodies already break holds at once (the dynamic body is put back within it). A joint
// whose connected body is destroyed holds nothing until it is given another.
// Anchors are in each body's local space; `connectedAnchor` is a world point without a connected
// body.
class ConfigurableJoint : public Behaviour {
 public:
  ~ConfigurableJoint() override;

  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 Anchor() const { return anchor_; }
  void SetAnchor(Vector3 anchor);
  Vector3 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector3 anchor);

  ConfigurableJointMotion XMotion() const { return linear_[0]; }
  void SetXMotion(ConfigurableJointMotion m) { SetLinear(0, m); }
  ConfigurableJointMotion YMotion() const { return linear_[1]; }
  void SetYMotion(ConfigurableJointMotion m) { SetLinear(1, m); }
  ConfigurableJointMotion ZMotion() const { return linear_[2]; }
  void SetZMotion(ConfigurableJointMotion m) { SetLinear(2, m); }
  ConfigurableJointMotion AngularXMotion() const { return angular_[0]; }
  void SetAngularXMotion(ConfigurableJointMotion m) { SetAngular(0, m); }
  ConfigurableJointMotion AngularYMotion() const { return angular_[1]; }
  void SetAngularYMotion(ConfigurableJointMotion m) { SetAngular(1, m); }
  ConfigurableJointMotion AngularZMotion() const { return angular_[2]; }
  void SetAngularZMotion(ConfigurableJointMotion m) { SetAngular(2, m); }

  SoftJointLimit LinearLimit() const { return linearLimit_; }
  void SetLinearLimit(SoftJointLimit limit);
  // Whether the two bodies still collide with each other.
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void SetLinear(int axis, ConfigurableJointMotion m);
  void SetAngular(int axis, ConfigurableJointMotion m);
  void Changed();

  Ref<Rigidbody> connectedBody_;
  bool hasConnectedBody_ = false;  // a connected body was given, even if it is gone now
  Vector3 anchor_;
  Vector3 connectedAnchor_;
  ConfigurableJointMotion linear_[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                        ConfigurableJointMotion::Free};
  ConfigurableJointMotion angular_[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                         ConfigurableJointMotion::Free};
  SoftJointLimit linearLimit_;
  bool enableCollision_ = false;

  // Kept by PhysicsWorld.
  bool registered_ = false;
  bool dirty_ = false;
  bool warnedMixed_ = false;
  b2Joint* joint_ = nullptr;
  size_t listIndex_ = 0;
};

}  // namespace engine
