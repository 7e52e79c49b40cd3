#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { Self, World };

// The systems that mirror transforms elsewhere, each with its own watches and its own moved list:
// the simulation (static colliders in the physics world, which hands its list on to sleeping
// animators) and the drawing index of the mesh renderers.
enum class MoveList : uint8_t { Simulation, Drawing };
inline constexpr size_t kMoveLists = 2;

// A world position, rotation and (lossy) scale.
struct WorldPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// Position, rotation and scale of a scene object, relative to its parent. The hierarchy itself
// (who owns whom) lives in GameObject; Transform is its geometric view.
//
// The world pose is kept and worked out again only when this transform or one of its ancestors was
// written or moved to another parent since it was last read: a write marks its subtree stale,
// stopping at transforms already stale (whose own subtrees are stale too), and a read brings the
// parent chain up to date from the top. The sums and their order are those of a walk up the parents,
// so the values are the same to the bit.
class Transform : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touched();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Touched();
  }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touched();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // Position, rotation and lossy scale in one.
  const engine::WorldPose& WorldPose() const {
    if (worldStale_) UpdateWorld();
    return world_;
  }
  Vector3 Position() const { return WorldPose().position; }
  void SetPosition(Vector3 world);
  Quaternion Rotation() const { return WorldPose().rotation; }
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // World scale, ignoring the skew a rotated parent may add.
  Vector3 LossyScale() const { return WorldPose().scale; }

  Vector3 Forward() const { return Rotation() * Vector3::forward(); }
  Vector3 Up() const { return Rotation() * Vector3::up(); }
  Vector3 Right() const { return Rotation() * Vector3::right(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

  Transform* Parent() const;
  // Moves the object under `parent` (nullptr: to the root of its scene). With worldPositionStays
  // the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;
  // Finds a descendant by names joined with '/', starting from the direct children.
  Transform* Find(std::string_view path) const;

  // Systems that mirror a transform elsewhere watch it. A write to a watched transform, or to any
  // of its ancestors, puts the written transform once on the moved list of each system watching
  // it or below it; TakeMoved hands a list over. Each entry's watched descendants have moved.
  void AddWatch(MoveList list = MoveList::Simulation);
  void RemoveWatch(MoveList list = MoveList::Simulation);
  bool HasWatchedInSubtree(MoveList list = MoveList::Simulation) const {
    return watchedInSubtree_[static_cast<size_t>(list)] > 0;
  }
  static std::vector<Ref<Transform>> TakeMoved(MoveList list = MoveList::Simulation);
  // The same into `into`, whose room the next list then reuses.
  static void TakeMoved(std::vector<Ref<Transform>>& into, MoveList list = MoveList::Simulation);
  // Counts every change of any object's parent or sibling order, so a walk up a parent chain (or
  // down a tree in order) can be kept until the count moves on.
  static uint64_t HierarchyVersion();

 private:
  friend class Interpolation;  // keeps interpolationSlot_ and reads interpolatedChain_
  void Touched() {
    WorldMayHaveMoved();
    if (watchedLists_ & ~queuedLists_) QueueMoved(watchedLists_);
  }
  void WorldMayHaveMoved() {
    if (!worldStale_) MarkWorldStale();
  }
  void MarkWorldStale();
  void UpdateWorld() const;
  // Queues this transform on those of `lists` (bits by MoveList) it is not yet on.
  void QueueMoved(uint8_t lists);
  void AddWatched(size_t list, int delta);
  void AddToAncestors(size_t list, int delta);

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::array<int, kMoveLists> watchedInSubtree_{};  // watches on this transform and its descendants
  std::array<int, kMoveLists> ownWatches_{};
  uint8_t watchedLists_ = 0;  // bit per list whose watchedInSubtree_ is above 0
  uint8_t queuedLists_ = 0;   // bit per moved list this transform is on
  int interpolationSlot_ = -1;  // drawn between physics steps when >= 0
  mutable engine::WorldPose world_;
  mutable bool worldStale_ = true;
  mutable bool interpolatedChain_ = false;  // this transform or an ancestor is interpolated
};

}  // namespace engine
