// Sleep: a kinematic body that holds only triggers and stood still through a step is left out of
// the steps. Nothing of it changes while it sleeps (Box2D moves no kinematic body at rest, and a
// trigger has no contacts), so its trigger pairs stand as they were and it wakes exactly as it
// would have been. It wakes when its transform or a parent's is written (the colliders' transform
// watches say so), when it is moved, set up again or jointed, when a fixture is built on it, and
// when the layer matrix changes.

#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Wake(Rigidbody& rb) {
  if (rb.awake_ || !rb.registered_) return;
  rb.awake_ = true;
  rb.awakeIndex_ = awake_.size();
  awake_.push_back(&rb);
  awakeSorted_ = false;
  if (rb.body_) rb.body_->SetAwake(true);
}

void PhysicsWorld::WakeAll() {
  for (Rigidbody* rb : bodies_) Wake(*rb);
}

void PhysicsWorld::SortAwake() {
  if (awakeSorted_) return;
  // The steps work on bodies in the order of the body list, whichever of them are awake.
  std::sort(awake_.begin(), awake_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->listIndex_ < b->listIndex_; });
  for (size_t i = 0; i < awake_.size(); ++i) awake_[i]->awakeIndex_ = i;
  awakeSorted_ = true;
}

bool PhysicsWorld::Jointed(const Rigidbody& rb) const {
  return std::any_of(joints_.begin(), joints_.end(), [&](const ConfigurableJoint* j) {
    return j->connectedBody_.Get() == &rb || &j->gameObject() == &rb.gameObject();
  });
}

void PhysicsWorld::SleepStillBodies() {
  // The candidates stood still in this step; trigger handlers since may have moved them.
  for (Rigidbody* rb : stillScratch_) {
    if (!rb->awake_ || !rb->body_ || !rb->isKinematic_ || rb->pendingMove_ || rb->colliders_.empty()) continue;
    const bool triggersOnly = std::all_of(rb->colliders_.begin(), rb->colliders_.end(),
                                          [](const Collider* c) { return c->isTrigger_ && c->fixture_ && !c->pending_; });
    if (!triggersOnly || Jointed(*rb)) continue;
    // Swap-removed: the list is sorted again before it is next walked.
    awake_[rb->awakeIndex_] = awake_.back();
    awake_[rb->awakeIndex_]->awakeIndex_ = rb->awakeIndex_;
    awake_.pop_back();
    awakeSorted_ = false;
    rb->awake_ = false;
    rb->body_->SetAwake(false);
  }
  stillScratch_.clear();
}

void PhysicsWorld::Touch(Collider& c) {
  if (c.touched_) return;
  c.touched_ = true;
  touched_.push_back(&c);
}

void PhysicsWorld::ClearTouched() {
  for (Collider* c : touched_) c->touched_ = false;
  touched_.clear();
}

bool PhysicsWorld::Fresh(const Collider& c) const { return c.touched_ || (c.attached_ && c.attached_->awake_); }

}  // namespace engine
