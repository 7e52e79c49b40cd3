// Destruction: Destroy takes effect at the end of the frame (or once its delay has passed). Every
// behaviour of a dying tree gets OnDisable, then OnDestroy (after Awake only), once each, even when
// those callbacks add to the tree; routines of the dying stop. The frame loop's lists drop dead
// entries before their memory goes, and an object is freed by the one list that owns it.

#include <algorithm>
#include <string>
#include <iterator>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Time.h"

namespace engine {

void Runtime::ScheduleDestroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (GameObject::IsTransform(object)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its object instead");
    return;
  }
  State().destroys.push_back({object, object->Token(), Time::NowExact() + static_cast<double>(std::max(delay, 0.0f))});
}

namespace {

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (int i = 0; i < root.ChildCount(); ++i) CollectTree(*root.Child(i), out);
}

// Drops dead entries from the lists the frame loop walks, before their memory goes.
void PurgeDead() {
  auto& s = State();
  std::erase_if(s.running, [](Behaviour* b) { return !b || !b->IsAlive(); });
  for (auto& list : s.hooks) std::erase_if(list, [](const HookEntry& e) { return !e.life->alive; });
  std::erase_if(s.pendingStarts, [](const PendingStart& p) { return !p.life->alive; });
  for (auto& r : s.routines) {
    if (!r->ownerLife->alive) r->stopped = true;
  }
}

}  // namespace

void Runtime::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  DestroyScratch& kept = State().destroyScratch;
  DestroyScratch own;
  DestroyScratch& scratch = kept.busy ? own : kept;
  scratch.busy = true;
  DestroyTree(object, scratch.seen, scratch.tree, scratch.fresh, scratch.freed);
  scratch.seen.clear();
  scratch.tree.clear();
  scratch.fresh.clear();
  scratch.freed.clear();
  scratch.busy = false;
}

void Runtime::DestroyTree(GameObject& object, std::vector<GameObject*>& seen, std::vector<GameObject*>& tree,
                          std::vector<Behaviour*>& fresh, std::vector<GameObject*>& freed) {
  // OnDisable and OnDestroy may add components or children, or take objects into or out of the
  // tree: rounds go on until every behaviour that was in it has had its callbacks.
  for (;;) {
    tree.clear();
    CollectTree(object, tree);
    fresh.clear();
    for (GameObject* o : tree) {
      if (!o->destroying_) {
        o->destroying_ = true;
        seen.push_back(o);
      }
      for (auto& c : o->components_) {
        Behaviour* b = GameObject::BehaviourOf(c.get());
        if (b && !b->destroying_) {
          b->destroying_ = true;
          fresh.push_back(b);
        }
      }
    }
    if (fresh.empty()) break;
    for (Behaviour* b : fresh) {
      DeactivateBehaviour(*b);
      StopRoutinesOf(*b);
    }
    for (Behaviour* b : fresh) {
      StopRoutinesOf(*b);
      if (b->awoken_ && b->IsAlive()) Guarded([&] { b->OnDestroy(); });
    }
  }
  for (GameObject* o : seen) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  PurgeDead();
  for (auto& r : State().routines) FreeIfIdle(*r);
  // Free: the owner's list holds the only owning pointer. Objects a callback moved out of the tree
  // are freed where they went, unless they went under one another.
  auto underObject = [&](const GameObject* o) {
    for (; o; o = o->parent_) {
      if (o == &object) return true;
    }
    return false;
  };
  for (GameObject* o : seen) {
    if (o == &object || underObject(o)) continue;
    bool nested = false;
    for (const GameObject* p = o->parent_; p && !nested; p = p->parent_) nested = p->destroying_;
    if (!nested) freed.push_back(o);
  }
  freed.push_back(&object);
  for (GameObject* o : freed) {
    std::vector<std::unique_ptr<GameObject>>& owner = o->parent_ ? o->parent_->children_ : o->GetScene()->roots_;
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == o; });
    if (it != owner.end()) owner.erase(it);
  }
}

void Runtime::DestroyComponentNow(Behaviour* b, Object& component) {
  auto* c = static_cast<Component*>(&component);
  GameObject& owner = c->gameObject();
  if (b) {
    DeactivateBehaviour(*b);
    StopRoutinesOf(*b);
    if (b->awoken_) Guarded([&] { b->OnDestroy(); });
  }
  c->MarkDead();
  PurgeDead();
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& p) { return p.get() == c; });
  if (it != owner.components_.end()) owner.components_.erase(it);
}

void Runtime::ProcessDestroys(bool all) {
  auto& s = State();
  // Handlers of OnDestroy may destroy more; loop until nothing due is left. A chain still going
  // after so many rounds feeds itself; in Release what is left waits for the next frame.
  constexpr int kRounds = 64;
  for (int round = 0;; ++round) {
    // The ones due are taken out; the rest stay in order, in place, so a frame with destroys
    // waiting allocates nothing.
    std::vector<PendingDestroy>& due = s.destroysDue;
    due.clear();
    size_t kept = 0;
    for (auto& d : s.destroys) {
      if (!d.life->alive) continue;
      if (all || d.due <= Time::NowExact() + 1e-9) due.push_back(std::move(d));
      else s.destroys[kept++] = std::move(d);
    }
    s.destroys.erase(s.destroys.begin() + static_cast<long>(kept), s.destroys.end());
    if (due.empty()) return;
    SKYSWING_ASSERT(round < kRounds, "destroys still due after " + std::to_string(kRounds) +
                                         " rounds: an OnDestroy keeps destroying what the one before made");
    if (round >= kRounds) {
      // What is left waits for the next frame.
      s.destroys.insert(s.destroys.begin(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
      due.clear();
      return;
    }
    // An OnDestroy may destroy more: those go onto s.destroys, for the next round.
    for (auto& d : due) {
      if (!d.life->alive) continue;
      if (GameObject::IsGameObject(d.object)) {
        DestroyNow(*static_cast<GameObject*>(d.object));
      } else {
        DestroyComponentNow(GameObject::BehaviourOf(static_cast<Component*>(d.object)), *d.object);
      }
    }
    due.clear();
  }
}

}  // namespace engine
