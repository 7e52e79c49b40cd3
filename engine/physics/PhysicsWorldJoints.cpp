// Joints: a ConfigurableJoint becomes a Box2D distance joint (a rope up to its limit), a weld or a
// revolute joint, after both of its bodies exist; it is rebuilt whenever one of them comes or goes.
// A limit already broken when the joint is made holds at once. A rope's limit takes all outward
// speed, or gives part of it back by its bounciness.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using plane::ToB2;

void PhysicsWorld::DestroyJoint(ConfigurableJoint& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

void PhysicsWorld::BuildJoint(ConfigurableJoint& j) {
  DestroyJoint(j);
  j.dirty_ = false;
  Rigidbody* own = nullptr;
  for (const auto& c : j.gameObject().Components()) {
    auto* rb = c->IsAlive() ? CachedCast<Rigidbody>(c.get()) : nullptr;
    if (rb && rb->registered_ && rb->body_) own = rb;
  }
  if (!own) return;
  Wake(*own);
  b2Body* other = ground_;
  Vector3 worldB = j.connectedAnchor_;
  if (j.hasConnectedBody_) {
    Rigidbody* connected = j.connectedBody_.Get();
    if (!connected || !connected->registered_ || !connected->body_) return;  // waits for that body
    if (connected == own) return;
    Wake(*connected);
    other = connected->body_;
    worldB = connected->transform().TransformPoint(j.connectedAnchor_);
  }
  const Vector3 worldA = j.transform().TransformPoint(j.anchor_);

  using M = ConfigurableJointMotion;
  const M y = j.linear_[1];
  const M z = j.linear_[2];
  const M motion = std::max(y, z);  // Locked < Limited < Free: the looser one
  if (y != z && !j.warnedMixed_) {
    j.warnedMixed_ = true;
    Debug::LogWarning("ConfigurableJoint on " + j.gameObject().Name() +
                      ": linear y and z move differently; the course plane takes the looser motion");
  }
  // What every kind of joint shares: the two bodies, the anchors, the collision switch and the way
  // back to the component.
  auto make = [&](auto& def) {
    def.bodyA = own->body_;
    def.bodyB = other;
    def.localAnchorA = own->body_->GetLocalPoint(ToB2(worldA));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldB));
    def.collideConnected = j.enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    return world_->CreateJoint(&def);
  };
  b2Joint* made = nullptr;
  if (motion == M::Limited) {
    b2DistanceJointDef def;
    def.minLength = 0.0f;
    def.maxLength = std::max(j.linearLimit_.limit, 0.0f);
    def.length = def.maxLength;
    made = make(def);
  } else if (motion == M::Locked && j.angular_[0] == M::Locked) {
    b2WeldJointDef def;
    def.referenceAngle = other->GetAngle() - own->body_->GetAngle();
    made = make(def);
  } else if (motion == M::Locked) {
    b2RevoluteJointDef def;
    def.referenceAngle = other->GetAngle() - own->body_->GetAngle();
    made = make(def);
  }
  j.joint_ = made;
  if (!made) return;

  // A limit that is already broken holds at once, instead of over several steps of Box2D's gentle
  // position correction: the dynamic body is put back within it.
  const float reach = motion == M::Limited ? std::max(j.linearLimit_.limit, 0.0f) : 0.0f;
  const b2Vec2 apart = made->GetAnchorA() - made->GetAnchorB();
  const float length = apart.Length();
  if (length > reach + b2_linearSlop) {
    const b2Vec2 shift = ((reach - length) / length) * apart;  // brings anchor A towards B
    if (own->body_->GetType() == b2_dynamicBody) {
      own->body_->SetTransform(own->body_->GetPosition() + shift, own->body_->GetAngle());
    } else if (other->GetType() == b2_dynamicBody) {
      other->SetTransform(other->GetPosition() - shift, other->GetAngle());
    }
  }
}

namespace {

// Sets the outward speed of a rope's ends to -bounciness times what it was, by an impulse along the
// rope shared by its dynamic ends.
void ReflectAlongRope(b2DistanceJoint& rope, float bounciness, float outward, b2Vec2 axis) {
  b2Body* a = rope.GetBodyA();
  b2Body* b = rope.GetBodyB();
  const float inverseMass = (a->GetType() == b2_dynamicBody ? 1.0f / a->GetMass() : 0.0f) +
                            (b->GetType() == b2_dynamicBody ? 1.0f / b->GetMass() : 0.0f);
  if (inverseMass <= 0.0f) return;
  const b2Vec2 impulse = ((1.0f + bounciness) * outward / inverseMass) * axis;
  if (a->GetType() == b2_dynamicBody) a->ApplyLinearImpulse(-impulse, rope.GetAnchorA(), true);
  if (b->GetType() == b2_dynamicBody) b->ApplyLinearImpulse(impulse, rope.GetAnchorB(), true);
}

// The rope's length and outward speed (ends moving apart), with the axis from B to A.
float OutwardSpeed(b2DistanceJoint& rope, b2Vec2& axis, float& length) {
  const b2Vec2 pa = rope.GetAnchorA();
  const b2Vec2 pb = rope.GetAnchorB();
  axis = pa - pb;
  length = axis.Normalize();
  if (length <= b2_epsilon) return 0.0f;
  const b2Vec2 va = rope.GetBodyA()->GetLinearVelocityFromWorldPoint(pa);
  const b2Vec2 vb = rope.GetBodyB()->GetLinearVelocityFromWorldPoint(pb);
  return b2Dot(va - vb, axis);
}

b2DistanceJoint* RopeOf(b2Joint* joint) {
  return joint && joint->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(joint) : nullptr;
}

}  // namespace

// Box2D's rope takes all outward speed at its limit; a bouncy limit gives part of it back, just
// before the rope goes taut.
void PhysicsWorld::Bounce(ConfigurableJoint& j, float dt) {
  b2DistanceJoint* rope = RopeOf(j.joint_);
  if (!rope || j.linearLimit_.bounciness <= 0.0f) return;
  b2Vec2 axis;
  float length = 0.0f;
  const float outward = OutwardSpeed(*rope, axis, length);
  if (outward <= 0.0f || length + outward * dt < rope->GetMaxLength()) return;
  ReflectAlongRope(*rope, std::min(j.linearLimit_.bounciness, 1.0f), outward, axis);
}

// Box2D lets a body arrive at the limit with the speed that brought it there; at the limit a rope
// leaves no outward speed.
void PhysicsWorld::Settle(ConfigurableJoint& j) {
  b2DistanceJoint* rope = RopeOf(j.joint_);
  if (!rope) return;
  b2Vec2 axis;
  float length = 0.0f;
  const float outward = OutwardSpeed(*rope, axis, length);
  if (outward > 0.0f && length >= rope->GetMaxLength() - b2_linearSlop) ReflectAlongRope(*rope, 0.0f, outward, axis);
}

}  // namespace engine
