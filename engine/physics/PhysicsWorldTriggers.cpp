// Triggers: after each step the pairs of touching fixtures where one is a trigger are found from the
// awake bodies' side (and from rebuilt static colliders towards sleeping bodies), once per pair,
// between layers that touch; pairs of what neither moved nor changed stand as they were. Enter and exit go once each, exits
// first, to the behaviours of both colliders' objects and of their bodies' objects, disabled ones
// too; a pair whose collider went in a handler gets no more calls.

#include "engine/physics/PhysicsWorld.h"

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::Candidates;
using physics::ColliderOf;

namespace {

// Box2D's overlap test, in the order the pair is always tested in (a body's collider before a
// static one, of two bodies' the lower id first), so a pair comes out the same whichever side
// found it.
bool Overlap(const b2Fixture* f, const b2Fixture* g) {
  return b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(), g->GetBody()->GetTransform());
}

TriggerPair PairOf(Collider* c, Collider* other) {
  TriggerPair p;
  const bool cFirst = c->InstanceId() < other->InstanceId();
  p.a = cFirst ? c : other;
  p.b = cFirst ? other : c;
  p.idA = p.a->InstanceId();
  p.idB = p.b->InstanceId();
  return p;
}

}  // namespace

// From the awake bodies' colliders: every pair with one of them in it. A pair of two awake bodies
// is found from both sides; the lower id keeps it.
void PhysicsWorld::QueryFromBodies(std::vector<TriggerPair>& now) {
  Candidates query;
  query.found.swap(triggerScratch_.found);
  for (Rigidbody* rb : awake_) {
    for (Collider* c : rb->colliders_) {
      b2Fixture* f = c->fixture_;
      if (!f) continue;
      query.found.clear();
      world_->QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : query.found) {
        Collider* other = ColliderOf(g);
        if (!other || other == c || other->attached_ == rb) continue;
        if (!c->isTrigger_ && !other->isTrigger_) continue;
        const bool otherBody = other->attached_ != nullptr;
        if (otherBody && other->attached_->awake_ && other->InstanceId() < c->InstanceId()) continue;
        if (!layers_.Touches(c->gameObject().Layer(), other->gameObject().Layer())) continue;
        const bool otherFirst = otherBody && other->InstanceId() < c->InstanceId();
        if (!(otherFirst ? Overlap(g, f) : Overlap(f, g))) continue;
        now.push_back(PairOf(c, other));
      }
    }
  }
  query.found.swap(triggerScratch_.found);
}

// From the static colliders built since the last pass: their pairs with sleeping bodies, which
// look for none themselves. Two static colliders make no pair.
void PhysicsWorld::QueryFromRebuiltStatics(std::vector<TriggerPair>& now) {
  Candidates query;
  query.found.swap(triggerScratch_.found);
  for (Collider* s : touched_) {
    b2Fixture* f = s->fixture_;
    if (!f || s->attached_ || !s->registered_) continue;
    query.found.clear();
    world_->QueryAABB(&query, f->GetAABB(0));
    for (b2Fixture* g : query.found) {
      Collider* other = ColliderOf(g);
      if (!other || !other->attached_ || other->attached_->awake_) continue;
      if (!s->isTrigger_ && !other->isTrigger_) continue;
      if (!layers_.Touches(s->gameObject().Layer(), other->gameObject().Layer())) continue;
      if (!Overlap(g, f)) continue;
      now.push_back(PairOf(s, other));
    }
  }
  query.found.swap(triggerScratch_.found);
}

void PhysicsWorld::CollectTriggers() {
  // The lists live in the world between steps, so a step allocates nothing once they have grown.
  std::vector<TriggerPair>& now = triggerScratch_.now;
  now.clear();
  // A pair of colliders that neither moved nor were rebuilt since the last pass still touches.
  for (const TriggerPair& p : triggers_.Pairs()) {
    if (Fresh(*p.a) || Fresh(*p.b)) continue;
    if (layers_.Touches(p.a->gameObject().Layer(), p.b->gameObject().Layer())) now.push_back(p);
  }
  QueryFromBodies(now);
  QueryFromRebuiltStatics(now);
  std::vector<TriggerPair>& began = triggerScratch_.began;
  std::vector<TriggerPair>& ended = triggerScratch_.ended;
  triggers_.Update(now, began, ended);
  ClearTouched();
  if (began.empty() && ended.empty()) return;

  auto& events = triggerScratch_.events;
  events.clear();
  for (const auto& p : ended) events.push_back({p.a, p.b, false});
  for (const auto& p : began) events.push_back({p.a, p.b, true});
  for (const auto& e : events) {
    if (!e.a || !e.b) continue;
    SendTrigger(*e.a, *e.b, e.enter);
    if (!e.a || !e.b) continue;
    SendTrigger(*e.b, *e.a, e.enter);
  }
  events.clear();  // lets go of the colliders
}

// To the behaviours of the collider's object and of its rigid body's object, disabled ones too,
// so a handler may enable itself. Both colliders must still be there for each call.
void PhysicsWorld::SendTrigger(Collider& self, Collider& other, bool enter) {
  Ref<Collider> selfRef(&self);
  Ref<Collider> otherRef(&other);
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* rb = self.AttachedRigidbody(); rb && &rb->gameObject() != &self.gameObject()) {
    objects[1] = &rb->gameObject();
  }
  for (GameObject* o : objects) {
    if (!o) continue;
    // Handlers may add or remove components: the call list is taken first.
    std::vector<Ref<Behaviour>>& receivers = triggerScratch_.receivers;
    receivers.clear();
    for (const auto& c : o->Components()) {
      if (auto* b = c->IsAlive() ? CachedCast<Behaviour>(c.get()) : nullptr) receivers.emplace_back(b);
    }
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

}  // namespace engine
