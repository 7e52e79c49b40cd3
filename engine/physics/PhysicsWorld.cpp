#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using plane::FromB2;
using plane::ToB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kChunkCapacity = 128;  // static fixtures per shared static body
constexpr float kThinnest = 0.001f;  // Box2D needs some area
constexpr float kSectionTolerance = 1e-5f;

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
ConfigurableJoint* JointOf(b2Joint* j) { return reinterpret_cast<ConfigurableJoint*>(j->GetUserData().pointer); }

bool Near(float a, float b) { return std::fabs(a - b) <= kSectionTolerance * std::max(1.0f, std::fabs(a)); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool SameSection(const PlaneSection& a, const PlaneSection& b) {
  const float turn = std::remainder(a.angle - b.angle, 2.0f * b2_pi);
  return a.kind == b.kind && Near(a.center, b.center) && std::fabs(turn) <= kSectionTolerance &&
         Near(a.halfExtents, b.halfExtents) && Near(a.radius, b.radius) && Near(a.halfLength, b.halfLength);
}

// The section seen from a frame at `origin` turned by `angle`.
PlaneSection InFrame(PlaneSection s, b2Vec2 origin, float angle) {
  const b2Rot r(angle);
  const b2Vec2 local = b2MulT(r, b2Vec2(s.center.x, s.center.y) - origin);
  s.center = {local.x, local.y};
  s.angle -= angle;
  return s;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

// Layers and sensors decide which fixtures collide; fixtures and joints that Box2D removes with a
// body are handed back to their components.
struct PhysicsWorld::Callbacks final : b2ContactFilter, b2DestructionListener {
  explicit Callbacks(PhysicsWorld& w) : world(w) {}
  PhysicsWorld& world;

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Triggers never push; their overlaps are found after the step.
    if (a->IsSensor() || b->IsSensor()) return false;
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return world.layers_.Touches(ca->gameObject().Layer(), cb->gameObject().Layer());
  }
  void SayGoodbye(b2Joint* joint) override {
    if (ConfigurableJoint* j = JointOf(joint)) {
      j->joint_ = nullptr;
      j->dirty_ = true;
    }
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (Collider* c = ColliderOf(fixture)) {
      c->fixture_ = nullptr;
      c->owner_ = nullptr;
      c->attached_ = nullptr;
      world.MarkPending(*c);
    }
  }
};

PhysicsWorld::PhysicsWorld() : callbacks_(std::make_unique<Callbacks>(*this)) {
  if (auto settings = Resources::LoadSettings("PhysicsSettings")) {
    std::vector<std::string> problems;
    if (auto it = settings->find("gravity"); it != settings->end()) {
      if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number()) {
        gravity_ = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
      } else {
        problems.push_back("gravity must be [x, y, z]");
      }
    }
    layers_.Load(*settings, problems);
    for (const auto& p : problems) Debug::LogWarning("PhysicsSettings: " + p + "; using the default");
  }
  world_ = std::make_unique<b2World>(ToB2(gravity_));
  // Bodies are few and game code teleports them freely; sleeping would only hide those moves.
  world_->SetAllowSleeping(false);
  world_->SetContactFilter(callbacks_.get());
  world_->SetDestructionListener(callbacks_.get());
  b2BodyDef ground;
  ground_ = world_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world keep no pointer into it.
  for (Rigidbody* rb : bodies_) {
    rb->registered_ = false;
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (Collider* c : colliders_) {
    c->transform().RemoveWatch();
    c->registered_ = false;
    c->pending_ = false;
    c->fixture_ = nullptr;
    c->owner_ = nullptr;
    c->attached_ = nullptr;
  }
  for (ConfigurableJoint* j : joints_) {
    j->registered_ = false;
    j->joint_ = nullptr;
  }
  world_->SetDestructionListener(nullptr);
  world_.reset();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  gravity_ = gravity;
  world_->SetGravity(ToB2(gravity));
}

PhysicsWorld::Counts PhysicsWorld::Count() const {
  Counts n;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    const bool own = b != ground_ && std::none_of(chunks_.begin(), chunks_.end(), [b](const auto& c) { return c->body == b; });
    if (own) ++n.bodies;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n.fixtures;
  }
  n.joints = world_->GetJointCount();
  return n;
}

// ---- registration ----------------------------------------------------------------------------

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item, size_t T::*index) {
  const size_t i = item.*index;
  SKYSWING_ASSERT(i < list.size() && list[i] == &item, "a physics list lost track of an entry's index");
  if (i >= list.size() || list[i] != &item) return;
  list[i] = list.back();
  list[i]->*index = i;
  list.pop_back();
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  rb.listIndex_ = bodies_.size();
  bodies_.push_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (!rb.registered_) return;
  rb.registered_ = false;
  if (rb.body_) {
    // Box2D takes the body's fixtures and joints with it and reports each through Callbacks; the
    // colliders then look for another owner and the joints wait for a body.
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  rb.colliders_.clear();
  SwapRemove(bodies_, rb, &Rigidbody::listIndex_);
  for (ConfigurableJoint* j : joints_) {
    if (j->connectedBody_.Get() == &rb || &j->gameObject() == &rb.gameObject()) j->dirty_ = true;
  }
}

void PhysicsWorld::Configure(Rigidbody& rb) {
  if (!rb.body_) return;
  b2Body* b = rb.body_;
  const b2BodyType type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  if (b->GetType() != type) b->SetType(type);
  b->SetGravityScale(rb.useGravity_ ? 1.0f : 0.0f);
  b->SetFixedRotation(rb.freezeRotation_);
  ApplyMass(rb);
}

void PhysicsWorld::Register(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  c.transform().AddWatch();
  c.listIndex_ = colliders_.size();
  colliders_.push_back(&c);
  MarkPending(c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (!c.registered_) return;
  triggers_.Forget(&c);
  DestroyFixture(c);
  RemovePending(c);
  SwapRemove(colliders_, c, &Collider::listIndex_);
  c.registered_ = false;
  c.transform().RemoveWatch();
}

void PhysicsWorld::MarkPending(Collider& c) {
  if (!c.registered_ || c.pending_) return;
  c.pending_ = true;
  c.pendingIndex_ = pending_.size();
  pending_.push_back(&c);
}

void PhysicsWorld::RemovePending(Collider& c) {
  if (!c.pending_) return;
  c.pending_ = false;
  SwapRemove(pending_, c, &Collider::pendingIndex_);
}

void PhysicsWorld::Register(ConfigurableJoint& j) {
  if (j.registered_) return;
  j.registered_ = true;
  j.dirty_ = true;
  j.listIndex_ = joints_.size();
  joints_.push_back(&j);
}

void PhysicsWorld::Unregister(ConfigurableJoint& j) {
  if (!j.registered_) return;
  DestroyJoint(j);
  SwapRemove(joints_, j, &ConfigurableJoint::listIndex_);
  j.registered_ = false;
}

void PhysicsWorld::SyncTransforms() {
  for (Collider* c : colliders_) MarkPending(*c);
}

void PhysicsWorld::TransformMoved(const Transform& moved) {
  if (staticColliders_ == 0) return;
  for (Collider* c : moved.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (c->registered_ && !c->attached_) MarkPending(*c);
  }
}

// ---- building --------------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody& rb) {
  const Transform& t = rb.transform();
  b2BodyDef def;
  def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(t.Position());
  def.gravityScale = rb.useGravity_ ? 1.0f : 0.0f;
  def.fixedRotation = rb.freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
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

Rigidbody* PhysicsWorld::ResolveAttachment(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->Parent()) {
    for (Rigidbody* rb : o->GetComponents<Rigidbody>()) {
      if (rb->registered_ && rb->body_) return rb;
    }
  }
  return nullptr;
}

b2Body* PhysicsWorld::StaticOwner() {
  for (auto& chunk : chunks_) {
    if (chunk->fixtures < kChunkCapacity) return chunk->body;
  }
  auto chunk = std::make_unique<StaticChunk>();
  b2BodyDef def;
  def.userData.pointer = reinterpret_cast<uintptr_t>(chunk.get());
  chunk->body = world_->CreateBody(&def);
  chunks_.push_back(std::move(chunk));
  return chunks_.back()->body;
}

void PhysicsWorld::DestroyFixture(Collider& c) {
  if (!c.fixture_) return;
  c.owner_->DestroyFixture(c.fixture_);
  if (c.attached_) {
    std::erase(c.attached_->colliders_, &c);
    ApplyMass(*c.attached_);
  } else {
    auto* chunk = reinterpret_cast<StaticChunk*>(c.owner_->GetUserData().pointer);
    SKYSWING_ASSERT(chunk->fixtures > 0 && staticColliders_ > 0,
                    "a static fixture left a shared static body that did not count it");
    chunk->fixtures--;
    staticColliders_--;
  }
  c.fixture_ = nullptr;
  c.owner_ = nullptr;
  c.attached_ = nullptr;
}

void PhysicsWorld::BuildCollider(Collider& c) {
  Rigidbody* rb = ResolveAttachment(c);
  PlaneSection section = c.Section();
  if (rb) section = InFrame(section, rb->body_->GetPosition(), rb->body_->GetAngle());
  if (c.fixture_ && c.attached_ == rb && c.fixture_->IsSensor() == c.isTrigger_ && SameSection(section, c.built_)) return;
  DestroyFixture(c);

  b2Body* owner = rb ? rb->body_ : StaticOwner();
  const b2Vec2 center = ToB2(section.center);
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2FixtureDef def;
  switch (section.kind) {
    case PlaneSection::Kind::Circle:
      circle.m_p = center;
      circle.m_radius = std::max(section.radius, kThinnest);
      def.shape = &circle;
      break;
    case PlaneSection::Kind::Box:
      polygon.SetAsBox(std::max(section.halfExtents.x, kThinnest), std::max(section.halfExtents.y, kThinnest), center,
                       section.angle);
      // Triggers need no skin, so their overlaps are exact.
      polygon.m_radius = c.isTrigger_ ? 0.0f : b2_polygonRadius;
      def.shape = &polygon;
      break;
    case PlaneSection::Kind::Capsule:
      // A thin bar rounded by the capsule's radius.
      polygon.SetAsBox(std::max(section.halfLength, kThinnest), kThinnest, center, section.angle);
      polygon.m_radius = std::max(section.radius, kThinnest);
      def.shape = &polygon;
      break;
  }
  def.isSensor = c.isTrigger_;
  def.density = c.isTrigger_ ? 0.0f : 1.0f;
  def.friction = 0.6f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = owner->CreateFixture(&def);
  c.owner_ = owner;
  c.attached_ = rb;
  c.built_ = section;
  if (rb) {
    rb->colliders_.push_back(&c);
    ApplyMass(*rb);
  } else {
    reinterpret_cast<StaticChunk*>(owner->GetUserData().pointer)->fixtures++;
    staticColliders_++;
  }
}

void PhysicsWorld::CheckAttachedColliders(Rigidbody& rb) {
  // Children of a body may move or turn relative to it, or leave it; a body has few colliders.
  const std::vector<Collider*> colliders = rb.colliders_;
  for (Collider* c : colliders) BuildCollider(*c);
}

void PhysicsWorld::DestroyJoint(ConfigurableJoint& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

void PhysicsWorld::BuildJoint(ConfigurableJoint& j) {
  DestroyJoint(j);
  j.dirty_ = false;
  Rigidbody* own = nullptr;
  for (Rigidbody* rb : j.gameObject().GetComponents<Rigidbody>()) {
    if (rb->registered_ && rb->body_) own = rb;
  }
  if (!own) return;
  b2Body* other = ground_;
  Vector3 worldB = j.connectedAnchor_;
  if (j.hasConnectedBody_) {
    Rigidbody* connected = j.connectedBody_.Get();
    if (!connected || !connected->registered_ || !connected->body_) return;  // waits for that body
    if (connected == own) return;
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

void PhysicsWorld::Flush() {
  // Static colliders whose transforms were written since the last flush take their new poses.
  for (const Ref<Transform>& moved : Transform::TakeMoved()) {
    if (moved) TransformMoved(*moved);
  }
  for (Rigidbody* rb : bodies_) {
    if (!rb->body_) CreateBody(*rb);
  }
  for (Rigidbody* rb : bodies_) PushPose(*rb);
  // Building may queue more (a body's colliders); loop until settled.
  while (!pending_.empty()) {
    Collider* c = pending_.back();
    pending_.pop_back();
    c->pending_ = false;
    BuildCollider(*c);
  }
  for (Rigidbody* rb : bodies_) CheckAttachedColliders(*rb);
  for (size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i]->dirty_) BuildJoint(*joints_[i]);
  }
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
  if (dt <= 0.0f) return;
  Flush();

  struct Motion {
    Rigidbody* rb;
    int depth;
    float x;
    bool moved;
    Vector3 target;
  };
  std::vector<Motion> motions;
  motions.reserve(bodies_.size());
  for (Rigidbody* rb : bodies_) {
    b2Body* b = rb->body_;
    Motion m{rb, Depth(rb->gameObject()), rb->pushedPosition_.x, rb->pendingMove_.has_value(), rb->pendingMove_.value_or(Vector3{})};
    if (rb->isKinematic_) {
      const b2Vec2 v = m.moved ? (1.0f / dt) * (ToB2(m.target) - b->GetPosition()) : b2Vec2_zero;
      b->SetLinearVelocity(v);
      b->SetAngularVelocity(0.0f);
    } else {
      if (m.moved) b->SetTransform(ToB2(m.target), b->GetAngle());
      b->SetLinearVelocity(ToB2(rb->velocity_));
      // Turning about our x is turning the other way in Box2D's plane.
      b->SetAngularVelocity(rb->freezeRotation_ ? 0.0f : -rb->angularVelocity_.x);
    }
    rb->pendingMove_.reset();
    motions.push_back(m);
  }
  for (ConfigurableJoint* j : joints_) Bounce(*j, dt);

  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (ConfigurableJoint* j : joints_) Settle(*j);

  // Parents before children: writing a parent moves its children's transforms.
  std::stable_sort(motions.begin(), motions.end(), [](const Motion& a, const Motion& b) { return a.depth < b.depth; });
  for (const Motion& m : motions) {
    Rigidbody& rb = *m.rb;
    b2Body* b = rb.body_;
    if (!b) continue;
    Transform& t = rb.transform();
    Vector3 position;
    if (rb.isKinematic_) {
      position = m.moved ? m.target : FromB2(b->GetPosition(), m.x);
      b->SetLinearVelocity(b2Vec2_zero);
      // Exactly there, also past Box2D's 2 units per step.
      if (m.moved) b->SetTransform(ToB2(m.target), b->GetAngle());
    } else {
      position = FromB2(b->GetPosition(), (m.moved ? m.target.x : m.x) + rb.velocity_.x * dt);
      const b2Vec2 v = b->GetLinearVelocity();
      rb.velocity_ = {rb.velocity_.x, v.y, v.x};
      rb.angularVelocity_ = {-b->GetAngularVelocity(), 0.0f, 0.0f};
    }
    // Written only when it differs, so a body at rest leaves its transform's local values alone.
    if (t.Position() != position) t.SetPosition(position);
    const float turned = b->GetAngle() - rb.pushedAngle_;
    const Quaternion rotation =
        turned == 0.0f ? rb.pushedRotation_
                       : Quaternion::AngleAxis(plane::DegreesAboutXFromB2Angle(turned), Vector3::right()) * rb.pushedRotation_;
    if (t.Rotation() != rotation) t.SetRotation(rotation);
    rb.pushedPosition_ = t.Position();
    rb.pushedRotation_ = t.Rotation();
    rb.pushedAngle_ = b->GetAngle();
  }

  CollectTriggers();
}

// ---- triggers --------------------------------------------------------------------------------

namespace {

struct Candidates final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

}  // namespace

void PhysicsWorld::CollectTriggers() {
  std::vector<TriggerPair> now;
  Candidates query;
  for (Rigidbody* rb : bodies_) {
    for (Collider* c : rb->colliders_) {
      b2Fixture* f = c->fixture_;
      if (!f) continue;
      query.found.clear();
      world_->QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : query.found) {
        Collider* other = ColliderOf(g);
        if (!other || other == c || other->attached_ == rb) continue;
        if (!c->isTrigger_ && !other->isTrigger_) continue;
        // A pair of two bodies is found from both sides; the lower id keeps it.
        if (other->attached_ && other->InstanceId() < c->InstanceId()) continue;
        if (!layers_.Touches(c->gameObject().Layer(), other->gameObject().Layer())) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
          continue;
        TriggerPair p;
        const bool cFirst = c->InstanceId() < other->InstanceId();
        p.a = cFirst ? c : other;
        p.b = cFirst ? other : c;
        p.idA = p.a->InstanceId();
        p.idB = p.b->InstanceId();
        now.push_back(p);
      }
    }
  }
  std::vector<TriggerPair> began, ended;
  triggers_.Update(std::move(now), began, ended);

  struct Event {
    Ref<Collider> a, b;
    bool enter;
  };
  std::vector<Event> events;
  events.reserve(began.size() + ended.size());
  for (const auto& p : ended) events.push_back({p.a, p.b, false});
  for (const auto& p : began) events.push_back({p.a, p.b, true});
  for (const Event& e : events) {
    if (!e.a || !e.b) continue;
    SendTrigger(*e.a, *e.b, e.enter);
    if (!e.a || !e.b) continue;
    SendTrigger(*e.b, *e.a, e.enter);
  }
}

// To the behaviours of the collider's object and of its rigid body's object, disabled ones too,
// so a handler may enable itself. Both colliders must still be there for each call.
void PhysicsWorld::SendTrigger(Collider& self, Collider& other, bool enter) {
  Ref<Collider> selfRef(&self);
  Ref<Collider> otherRef(&other);
  std::vector<GameObject*> objects{&self.gameObject()};
  if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->gameObject() != &self.gameObject()) {
    objects.push_back(&rb->gameObject());
  }
  for (GameObject* o : objects) {
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : o->GetComponents<Behaviour>()) receivers.emplace_back(b);
    for (const Ref<Behaviour>& r : receivers) {
      if (!selfRef || !otherRef || !selfRef->registered_ || !otherRef->registered_) return;
      if (!r || !r->gameObject().ActiveInHierarchy()) continue;
      Guarded([&] {
        if (enter) r->OnTriggerEnter(*otherRef);
        else r->OnTriggerExit(*otherRef);
      });
    }
  }
}

// ---- queries ---------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, int layerMask) {
  Flush();
  const Vector3 h = Abs(halfExtents);
  b2PolygonShape box;
  box.SetAsBox(std::max(h.z, kThinnest), std::max(h.y, kThinnest), ToB2(center), 0.0f);
  box.m_radius = 0.0f;
  b2AABB aabb;
  aabb.lowerBound = ToB2(center) - b2Vec2(h.z, h.y);
  aabb.upperBound = ToB2(center) + b2Vec2(h.z, h.y);
  Candidates query;
  world_->QueryAABB(&query, aabb);
  b2Transform identity;
  identity.SetIdentity();
  const auto mask = static_cast<uint32_t>(layerMask);
  std::vector<Collider*> out;
  for (b2Fixture* g : query.found) {
    Collider* c = ColliderOf(g);
    if (!c) continue;
    const int layer = c->gameObject().Layer();
    if (LayerMatrix::Valid(layer) && !((mask >> layer) & 1u)) continue;
    if (b2TestOverlap(&box, 0, g->GetShape(), 0, identity, g->GetBody()->GetTransform())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
  return out;
}

}  // namespace engine
