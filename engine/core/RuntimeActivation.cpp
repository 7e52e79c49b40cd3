// Activation: Awake runs once, when an object is first active; OnEnable and OnDisable pair up as a
// behaviour becomes active and enabled or stops being so; Start is queued once, after OnEnable. A
// tree being built (a scene or a template) stays dormant until it is placed, so its Awake calls see
// it whole. Walks over children take a snapshot, since a callback may move children away.

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"

namespace engine {

bool Runtime::Building() { return !State().buildStack.empty(); }
Scene* Runtime::BuildTarget() {
  auto& s = State();
  return s.buildStack.empty() ? s.active : s.buildStack.back();
}
void Runtime::BeginBuild(Scene* target) { State().buildStack.push_back(target ? target : BuildTarget()); }
void Runtime::EndBuild() {
  SKYSWING_ASSERT(!State().buildStack.empty(), "a build ended that was never begun");
  if (!State().buildStack.empty()) State().buildStack.pop_back();
}

void Runtime::ActivateBehaviour(Behaviour& b) {
  if (!b.IsAlive()) return;
  if (!b.awoken_) {
    b.awoken_ = true;
    Guarded([&] { b.Awake(); });
  }
  if (!b.IsAlive() || !b.gameObject().ActiveInHierarchy() || !b.enabled_) return;
  if (!b.enableCalled_) {
    b.enableCalled_ = true;
    Guarded([&] { b.OnEnable(); });
  }
  if (b.enableCalled_ && !b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    State().pendingStarts.push_back({&b, b.Token()});
  }
}

void Runtime::DeactivateBehaviour(Behaviour& b) {
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  Guarded([&] { b.OnDisable(); });
}

namespace {

// A snapshot of the children: a callback that moves one away must not make its siblings shift
// past the walk. One buffer serves every level of a walk: a level's snapshot
// sits at its end, is read by index because a deeper level may grow it, and is taken off after.
class StayingChildren {
 public:
  explicit StayingChildren(const GameObject& root) : from_(Buffer().size()) {
    for (int i = 0; i < root.ChildCount(); ++i) Buffer().push_back(root.Child(i));
    to_ = Buffer().size();
  }
  ~StayingChildren() { Buffer().resize(from_); }
  StayingChildren(const StayingChildren&) = delete;
  StayingChildren& operator=(const StayingChildren&) = delete;

  size_t Count() const { return to_ - from_; }
  GameObject* operator[](size_t i) const { return Buffer()[from_ + i]; }

 private:
  static std::vector<GameObject*>& Buffer() { return State().childWalk; }
  size_t from_;
  size_t to_;
};

}  // namespace

void Runtime::ActivateTree(GameObject& root) {
  if (!root.IsAlive() || !root.ActiveInHierarchy()) return;
  for (size_t i = 0; i < root.components_.size(); ++i) {
    if (auto* b = GameObject::BehaviourOf(root.components_[i].get())) ActivateBehaviour(*b);
    if (!root.IsAlive() || !root.ActiveInHierarchy()) return;
  }
  // The caller skips those that left: their SetParent handled their activity.
  const StayingChildren children(root);
  for (size_t i = 0; i < children.Count(); ++i) {
    if (children[i]->parent_ == &root) ActivateTree(*children[i]);
  }
}

void Runtime::DeactivateTree(GameObject& root) {
  for (size_t i = 0; i < root.components_.size(); ++i) {
    if (auto* b = GameObject::BehaviourOf(root.components_[i].get())) {
      DeactivateBehaviour(*b);
      StopRoutinesOf(*b);
    }
  }
  const StayingChildren children(root);
  for (size_t i = 0; i < children.Count(); ++i) {
    if (children[i]->parent_ == &root) DeactivateTree(*children[i]);
  }
}

void Runtime::WakeTree(GameObject& root) {
  // Clears the dormancy of a placed template or an activated scene, then activates.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->dormant_ = false;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  GameObject::ChainChanged();
  ActivateTree(root);
}

}  // namespace engine
