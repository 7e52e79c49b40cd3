/*
 * Stores each pose relative to the parent and treats the world pose as a cache, which UpdateWorld
 * refills from the parent's. World setters convert to local values, then call Touched. Watch
 * counts are summed up the ancestor chain, and moved transforms wait in per-list queues until
 * TakeMoved empties them. SetParent and SetSiblingIndex move the owning pointers and raise a
 * hierarchy counter.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Transforms written since each watching system last looked.
struct MovedLists {
  std::array<std::vector<Ref<Transform>>, kMoveLists> lists;
};

std::vector<Ref<Transform>>& Moved(size_t list) { return KeptUntilReset<MovedLists>().lists[list]; }

}  // namespace

// A set bit in queuedLists_ means this transform already waits in that list, so repeated writes
// add one entry. Queued in list 0 and written for lists 0 and 1, 0b11 & ~0b01 leaves 0b10 to
// queue.
void Transform::QueueMoved(uint8_t lists) {
  const uint8_t fresh = static_cast<uint8_t>(lists & ~queuedLists_);
  for (size_t i = 0; i < kMoveLists; ++i) {
    if (fresh & (1u << i)) Moved(i).push_back(Ref<Transform>(this));
  }
  queuedLists_ |= fresh;
}

void Transform::TakeMoved(std::vector<Ref<Transform>>& into, MoveList list) {
  const size_t i = static_cast<size_t>(list);
  into.clear();
  // The swap empties the list and gives it the caller's old storage, so both vectors' room is
  // reused.
  into.swap(Moved(i));
  const auto bit = static_cast<uint8_t>(1u << i);
  for (auto& t : into) {
    // Clearing the bit lets the next write queue the transform again. The Ref is tested first
    // because the transform may have been destroyed while it waited.
    if (t) t->queuedLists_ = static_cast<uint8_t>(t->queuedLists_ & ~bit);
  }
}

std::vector<Ref<Transform>> Transform::TakeMoved(MoveList list) {
  std::vector<Ref<Transform>> out;
  TakeMoved(out, list);
  return out;
}

// The count covers this transform and its whole subtree; the list's bit in watchedLists_ is set
// exactly while the count is above zero.
void Transform::AddWatched(size_t list, int delta) {
  watchedInSubtree_[list] += delta;
  const auto bit = static_cast<uint8_t>(1u << list);
  if (watchedInSubtree_[list] > 0) watchedLists_ |= bit;
  else watchedLists_ = static_cast<uint8_t>(watchedLists_ & ~bit);
}

void Transform::AddToAncestors(size_t list, int delta) {
  for (Transform* t = Parent(); t; t = t->Parent()) t->AddWatched(list, delta);
}

void Transform::AddWatch(MoveList list) {
  const size_t i = static_cast<size_t>(list);
  ++ownWatches_[i];
  AddWatched(i, 1);
  AddToAncestors(i, 1);
}

void Transform::RemoveWatch(MoveList list) {
  const size_t i = static_cast<size_t>(list);
  SKYSWING_ASSERT(ownWatches_[i] > 0, "a transform watch was removed more often than it was added");
  // Keeps the counts from going below zero where the assertion does not stop the program.
  if (ownWatches_[i] == 0) return;
  --ownWatches_[i];
  AddWatched(i, -1);
  AddToAncestors(i, -1);
}

Transform* Transform::Parent() const {
  GameObject* p = gameObject().Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkWorldStale() {
  worldStale_ = true;
  for (const auto& child : gameObject().children_) {
    Transform& t = child->transform();
    // A child already stale is skipped because its subtree was marked with it. This relies on no
    // descendant being fresh below a stale transform, which holds as UpdateWorld goes through the
    // parent's world pose first.
    if (!t.worldStale_) t.MarkWorldStale();
  }
}

void Transform::UpdateWorld() const {
  const Transform* p = Parent();
  if (!p) {
    world_ = {localPosition_, localRotation_, localScale_};
    interpolatedChain_ = interpolationSlot_ >= 0;
  } else {
    const engine::WorldPose& w = p->WorldPose();
    // The parent's scale applies first, then its rotation, then its position. Under an unrotated
    // parent at x = 10 with scale 2, local x = 3 gives 10 + 2 * 3 = 16.
    world_.position = w.position + w.rotation * Vector3::Scale(w.scale, localPosition_);
    world_.rotation = w.rotation * localRotation_;
    world_.scale = Vector3::Scale(w.scale, localScale_);
    interpolatedChain_ = interpolationSlot_ >= 0 || p->interpolatedChain_;
  }
  worldStale_ = false;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = Parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Touched();
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = Parent();
  // Normalized so that rounding errors do not build up over repeated rotations.
  localRotation_ = (p ? Quaternion::Inverse(p->Rotation()) * world : world).Normalized();
  Touched();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const engine::WorldPose& w = WorldPose();
  return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const engine::WorldPose& w = WorldPose();
  const Vector3 s = w.scale;
  const Vector3 v = Quaternion::Inverse(w.rotation) * (world - w.position);
  // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  const Vector3 dir = worldTarget - Position();
  if (dir.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, up));
}

uint64_t& HierarchyCounter() {
  static uint64_t counter = 1;
  return counter;
}

uint64_t Transform::HierarchyVersion() { return HierarchyCounter(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& me = gameObject();
  if (parent == Parent()) return;
  ++HierarchyCounter();
  // A cycle would make the walks up Parent() endless and leave the objects owning each other.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Debug::LogError("SetParent: " + me.Name() + " cannot become a child of its own descendant");
    return;
  }
  // The world pose must be read before the links change, since afterwards it would be derived from
  // the new parent.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasActive = me.ActiveInHierarchy();
  Scene* scene = me.GetScene();
  const std::array<int, kMoveLists> watched = watchedInSubtree_;
  // The subtree's counts leave the old ancestors while the parent links still lead to them, and
  // join the new ones after the move. A subtree with 3 watches takes 3 from each old ancestor and
  // adds 3 to each new one.
  for (size_t i = 0; i < kMoveLists; ++i) AddToAncestors(i, -watched[i]);

  auto& from = me.parent_ ? me.parent_->children_ : scene->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &me; });
  if (it == from.end()) return;
  // Ownership is held here between the two lists; erasing then drops only an empty pointer, not
  // the object.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  if (parent) {
    me.parent_ = &parent->gameObject();
    me.scene_ = nullptr;
    parent->gameObject().children_.push_back(std::move(owned));
  } else {
    me.parent_ = nullptr;
    me.scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  GameObject::ChainChanged();
  for (size_t i = 0; i < kMoveLists; ++i) AddToAncestors(i, watched[i]);
  Touched();
  if (worldPositionStays) {
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 ps = parent ? parent->LossyScale() : Vector3::one();
    // A zero parent scale leaves the world value as the local one. Otherwise a world scale of 6
    // under a parent scale of 2 becomes 3.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    Touched();
  }
  // Compared last, so that activation and deactivation run with the new links and pose in place.
  const bool nowActive = me.ActiveInHierarchy();
  if (!wasActive && nowActive) Runtime::ActivateTree(me);
  else if (wasActive && !nowActive) Runtime::DeactivateTree(me);
}

int Transform::ChildCount() const { return gameObject().ChildCount(); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return &gameObject().Child(index)->transform();
}

int Transform::GetSiblingIndex() const {
  const GameObject& me = gameObject();
  const auto& list = me.parent_ ? me.parent_->children_ : me.GetScene()->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == &me) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& me = gameObject();
  auto& list = me.parent_ ? me.parent_->children_ : me.GetScene()->roots_;
  const int from = GetSiblingIndex();
  // The target is the index after removal: moving A to 2 in A, B, C, D leaves B, C, D, and
  // inserting at 2 gives B, C, A, D.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  ++HierarchyCounter();
  std::unique_ptr<GameObject> owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

// Relies on SetSiblingIndex clamping the index to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform& Transform::Root() {
  Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

// Takes one name per level, choosing the first living child that matches, in sibling order. There
// is no backtracking: for "Arm/Hand", if the first Arm has no Hand, a second Arm is not tried. An
// empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (int i = 0; i < current->ChildCount(); ++i) {
      GameObject* child = current->gameObject().Child(i);
      if (child->IsAlive() && child->Name() == name) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
