// The world's life and the order of its work. Settings come from the "PhysicsSettings" asset, with
// a warning and the default for a value it cannot use. Before each step and query, pending work is
// flushed in one order: moved static colliders, new bodies, poses pushed, fixtures built (which may
// queue more), attached colliders checked, dirty joints rebuilt. Box2D objects that go with a body
// are handed back to their components, and components that outlive the world keep no pointer into it.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorldInternals.h"
#include "engine/physics/PlaneMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::ColliderOf;
using physics::JointOf;
using plane::ToB2;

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
  n.awakeBodies = static_cast<int>(awake_.size());
  return n;
}

void PhysicsWorld::Flush() {
  // Which layers touch decides every trigger pair: a change looks at all of them again.
  if (layers_.Version() != layersSeen_) {
    layersSeen_ = layers_.Version();
    WakeAll();
  }
  // Static colliders whose transforms were written since the last flush take their new poses, and
  // sleeping bodies so moved are stepped again.
  Transform::TakeMoved(movedScratch_);
  for (const Ref<Transform>& moved : movedScratch_) {
    if (moved) TransformMoved(*moved);
  }
  // Only awake bodies can be new, moved or changed: a body that registers is awake.
  SortAwake();
  for (Rigidbody* rb : awake_) {
    if (!rb->body_) CreateBody(*rb);
  }
  for (Rigidbody* rb : awake_) PushPose(*rb);
  // Building may queue more (a body's colliders); loop until settled.
  while (!pending_.empty()) {
    Collider* c = pending_.back();
    pending_.pop_back();
    c->pending_ = false;
    BuildCollider(*c);
  }
  SortAwake();
  // Index loop: building a collider may wake the body it now hangs on.
  for (size_t i = 0; i < awake_.size(); ++i) CheckAttachedColliders(*awake_[i]);
  for (size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i]->dirty_) BuildJoint(*joints_[i]);
  }
  SortAwake();
}

}  // namespace engine
