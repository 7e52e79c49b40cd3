// Registration: components are in the world while they are active and enabled. Each list keeps
// every member's index in step with its place (swap-remove), so joining and leaving cost the same
// however many there are. A collider that joins, or whose shape or pose changes, waits on the
// pending list until the next flush builds it; a transform watch tells the world of moved statics.

#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Assert.h"
#include "engine/core/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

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
  ++bodiesVersion_;
  rb.listIndex_ = bodies_.size();
  bodies_.push_back(&rb);
  Wake(rb);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (!rb.registered_) return;
  rb.registered_ = false;
  ++bodiesVersion_;
  if (rb.body_) {
    // Box2D takes the body's fixtures and joints with it and reports each through Callbacks; the
    // colliders then look for another owner and the joints wait for a body.
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
  }
  rb.colliders_.clear();
  if (rb.awake_) {
    SwapRemove(awake_, rb, &Rigidbody::awakeIndex_);
    rb.awake_ = false;
  }
  std::erase(stillScratch_, &rb);
  SwapRemove(bodies_, rb, &Rigidbody::listIndex_);
  awakeSorted_ = false;  // the body moved into its place may be awake
  for (ConfigurableJoint* j : joints_) {
    if (j->connectedBody_.Get() == &rb || &j->gameObject() == &rb.gameObject()) j->dirty_ = true;
  }
}

void PhysicsWorld::Configure(Rigidbody& rb) {
  if (!rb.body_) return;
  Wake(rb);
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
  if (c.touched_) {
    std::erase(touched_, &c);
    c.touched_ = false;
  }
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
  // The moved transforms are taken here; sleeping animators are told of them too.
  if (auto* animators = Runtime::TryGetSystem<AnimatorSystem>()) animators->Moved(moved);
  collidersScratch_.clear();
  // Every registered collider's transform is watched.
  moved.gameObject().CollectComponentsInWatchedChildren(collidersScratch_);
  for (Collider* c : collidersScratch_) {
    if (!c->registered_) continue;
    if (!c->attached_) MarkPending(*c);
    else if (!c->attached_->awake_) Wake(*c->attached_);
  }
}

}  // namespace engine
