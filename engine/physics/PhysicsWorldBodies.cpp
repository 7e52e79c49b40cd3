// Bodies: a Rigidbody gets its Box2D body at the first flush after it registers, posed where its
// transform is, with the mass the component says whatever its fixtures' areas. A pose written to
// the transform since the body last saw it is pushed in before the step; a collider belongs to the
// nearest registered body up its parent chain.

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using plane::ToB2;

void PhysicsWorld::CreateBody(Rigidbody& rb) {
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(t.Position());
  def.gravityScale = rb.useGravity_ ? 1.0f : 0.0f;
  def.fixedRotation = rb.freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  ++bodiesVersion_;
  rb.pushedPosition_ = t.Position();
  rb.pushedRotation_ = t.Rotation();
  rb.pushedAngle_ = 0.0f;
  ApplyMass(rb);
  // Colliders below may belong to the new body now.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) MarkPending(*c);
  for (ConfigurableJoint* j : joints_) {
    if (j->connectedBody_.Get() == &rb || &j->gameObject() == &rb.gameObject()) j->dirty_ = true;
  }
}

void PhysicsWorld::ApplyMass(Rigidbody& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0.0f) {
    md.I *= rb.mass_ / md.mass;
  } else {
    md.center.SetZero();
    md.I = 0.0f;
  }
  md.mass = rb.mass_;
  b->SetMassData(&md);
}

void PhysicsWorld::PushPose(Rigidbody& rb) {
  const Transform& t = rb.transform();
  const Vector3 p = t.Position();
  const Quaternion r = t.Rotation();
  if (p != rb.pushedPosition_ || r != rb.pushedRotation_) {
    float angle = rb.body_->GetAngle();
    if (r != rb.pushedRotation_) {
      const Quaternion delta = r * Quaternion::Inverse(rb.pushedRotation_);
      angle += plane::B2AngleFromDegreesAboutX(plane::TwistAboutX(delta));
    }
    rb.body_->SetTransform(ToB2(p), angle);
    rb.pushedPosition_ = p;
    rb.pushedRotation_ = r;
  }
  rb.pushedAngle_ = rb.body_->GetAngle();
}

Rigidbody* PhysicsWorld::ResolveAttachment(Collider& c) const {
  // Asked for every body's colliders every step: the walk is kept until a body or a parent changes.
  const uint64_t hierarchy = Transform::HierarchyVersion();
  if (c.resolvedBodies_ == bodiesVersion_ && c.resolvedHierarchy_ == hierarchy) return c.resolved_;
  c.resolved_ = nullptr;
  for (const GameObject* o = &c.gameObject(); o && !c.resolved_; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* rb = component->IsAlive() ? CachedCast<Rigidbody>(component.get()) : nullptr;
      if (rb && rb->registered_ && rb->body_) {
        c.resolved_ = rb;
        break;
      }
    }
  }
  c.resolvedBodies_ = bodiesVersion_;
  c.resolvedHierarchy_ = hierarchy;
  return c.resolved_;
}

}  // namespace engine
