// The step, in the course plane: Box2D simulates (z, y); the engine carries each body's x position
// and x velocity itself, with neither forces nor collisions. MovePosition reaches its target in one
// step (a kinematic body at the speed that gets it there, exactly there afterwards). Poses are
// written back parents first, and only where they changed, so a body at rest leaves its transform
// alone. Trigger enter and exit are found after the step. Only awake bodies are stepped (see
// PhysicsWorldSleep.cpp).

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using plane::FromB2;
using plane::ToB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

void PhysicsWorld::OnFixedStep(float dt) {
  if (dt <= 0.0f) return;
  Flush();

  std::vector<Motion>& motions = motionsScratch_;
  motions.clear();
  stillScratch_.clear();
  for (Rigidbody* rb : awake_) {
    b2Body* b = rb->body_;
    Motion m{rb, Depth(rb->gameObject()), motions.size(), rb->pushedPosition_.x, rb->pendingMove_.has_value(),
             rb->pendingMove_.value_or(Vector3{})};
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
    if (rb->isKinematic_ && !m.moved) stillScratch_.push_back(rb);
    motions.push_back(m);
  }
  for (ConfigurableJoint* j : joints_) Bounce(*j, dt);

  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (ConfigurableJoint* j : joints_) Settle(*j);

  // Parents before children: writing a parent moves its children's transforms.
  // In list order within a depth; sorted in place, as a stable sort would need a buffer.
  std::sort(motions.begin(), motions.end(),
            [](const Motion& a, const Motion& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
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
  SleepStillBodies();
}

}  // namespace engine
