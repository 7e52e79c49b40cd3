// Triggers: after each step the pairs of touching fixtures where one is a trigger are found from the
// moving bodies' side, once per pair, between layers that touch. Enter and exit go once each, exits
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

void PhysicsWorld::CollectTriggers() {
  // The lists live in the world between steps, so a step allocates nothing once they have grown.
  std::vector<TriggerPair>& now = triggerScratch_.now;
  now.clear();
  Candidates query;
  query.found.swap(triggerScratch_.found);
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
  query.found.swap(triggerScratch_.found);
  std::vector<TriggerPair>& began = triggerScratch_.began;
  std::vector<TriggerPair>& ended = triggerScratch_.ended;
  triggers_.Update(now, began, ended);
  if (began.empty() && ended.empty()) return;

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
