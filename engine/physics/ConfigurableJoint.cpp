/*
 * Holds a joint's settings, and enters and leaves the physics world as the component is enabled
 * and disabled. Setters store the value and raise dirty_ without comparing, so even an equal value
 * marks the joint; no Box2D call is made here.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
  if (registered_) {
    if (auto* world = Runtime::TryGetSystem<PhysicsWorld>()) world->Unregister(*this);
  }
}

void ConfigurableJoint::Awake() {
  // A joint needs a body of its own.
  if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>();
}

void ConfigurableJoint::OnEnable() { Runtime::GetSystem<PhysicsWorld>().Register(*this); }

void ConfigurableJoint::OnDisable() {
  if (auto* world = Runtime::TryGetSystem<PhysicsWorld>()) world->Unregister(*this);
}

void ConfigurableJoint::Changed() { dirty_ = true; }

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = Ref<Rigidbody>(body);
  // Remembered apart from the reference, so a connected body that is destroyed later can be told
  // from none given, which means an anchor fixed in the world.
  hasConnectedBody_ = body != nullptr;
  Changed();
}

void ConfigurableJoint::SetAnchor(Vector3 anchor) {
  anchor_ = anchor;
  Changed();
}

void ConfigurableJoint::SetConnectedAnchor(Vector3 anchor) {
  connectedAnchor_ = anchor;
  Changed();
}

void ConfigurableJoint::SetLinearLimit(SoftJointLimit limit) {
  linearLimit_ = limit;
  Changed();
}

void ConfigurableJoint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}

// The axis indexes the array directly and must be 0 to 2, as the public setters pass it.
void ConfigurableJoint::SetLinear(int axis, ConfigurableJointMotion m) {
  linear_[axis] = m;
  Changed();
}

void ConfigurableJoint::SetAngular(int axis, ConfigurableJointMotion m) {
  angular_[axis] = m;
  Changed();
}

}  // namespace engine
