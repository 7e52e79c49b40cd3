// Each marked transform has one entry; its slot is kept on the transform, and the transform knows
// whether anything on its chain is marked, so an unmarked chain's drawn pose is the world pose the
// transform keeps. Entries of destroyed transforms are swept at the next step. Local poses are
// blended (position linearly, rotation along the shorter arc) and composed up the chain, so a
// camera marked inside a marked rig moves with it.

#include "engine/render/Interpolation.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void Interpolation::SetInterpolated(Transform& t, bool on) {
  if (on == IsInterpolated(t)) return;
  auto& self = Runtime::GetSystem<Interpolation>();
  t.WorldMayHaveMoved();  // the subtree's drawn chains change
  // The drawing index files renderers on marked chains apart: those below look again.
  constexpr auto drawing = static_cast<uint8_t>(1u << static_cast<unsigned>(MoveList::Drawing));
  if (t.watchedLists_ & drawing) t.QueueMoved(drawing);
  if (on) {
    t.interpolationSlot_ = static_cast<int>(self.entries_.size());
    const Vector3 p = t.LocalPosition();
    const Quaternion q = t.LocalRotation();
    self.entries_.push_back({Ref<Transform>(&t), p, p, q, q});
    return;
  }
  const size_t i = static_cast<size_t>(t.interpolationSlot_);
  t.interpolationSlot_ = -1;
  self.entries_[i] = std::move(self.entries_.back());
  self.entries_.pop_back();
  if (i < self.entries_.size() && self.entries_[i].transform) self.entries_[i].transform->interpolationSlot_ = static_cast<int>(i);
}

bool Interpolation::IsInterpolated(const Transform& t) { return t.interpolationSlot_ >= 0; }

bool Interpolation::OnInterpolatedChain(const Transform& t) {
  t.WorldPose();  // brings the chain's mark up to date
  return t.interpolatedChain_;
}

float Interpolation::Blend() {
  const double step = Time::FixedDeltaTime();
  if (step <= 0.0) return 1.0f;
  return static_cast<float>(std::clamp(State().accumulator / step, 0.0, 1.0));
}

bool Interpolation::Moved(const Entry& e) {
  const Transform& t = *e.transform;
  return t.LocalPosition() != e.currentPosition || t.LocalRotation() != e.currentRotation;
}

WorldPose Interpolation::DrawnPose(const Transform& t) {
  const WorldPose& live = t.WorldPose();
  if (!t.interpolatedChain_) return live;
  Vector3 position = t.LocalPosition();
  Quaternion rotation = t.LocalRotation();
  if (t.interpolationSlot_ >= 0) {
    const auto* self = Runtime::TryGetSystem<Interpolation>();
    const size_t i = static_cast<size_t>(t.interpolationSlot_);
    if (self && i < self->entries_.size()) {
      const Entry& e = self->entries_[i];
      if (e.transform.Get() == &t && !Moved(e)) {
        const float share = Blend();
        position = Vector3::Lerp(e.previousPosition, e.currentPosition, share);
        if (e.previousRotation != e.currentRotation) rotation = Quaternion::Slerp(e.previousRotation, e.currentRotation, share);
      }
    }
  }
  const Transform* parent = t.Parent();
  if (!parent) return {position, rotation, t.LocalScale()};
  const WorldPose p = DrawnPose(*parent);
  return {p.position + p.rotation * Vector3::Scale(p.scale, position), p.rotation * rotation,
          Vector3::Scale(p.scale, t.LocalScale())};
}

void Interpolation::Sweep() {
  std::erase_if(entries_, [](const Entry& e) { return !e.transform; });
  for (size_t i = 0; i < entries_.size(); ++i) entries_[i].transform->interpolationSlot_ = static_cast<int>(i);
}

void Interpolation::OnFixedStep(float) {
  Sweep();
  for (Entry& e : entries_) {
    e.previousPosition = e.currentPosition;
    e.previousRotation = e.currentRotation;
    e.currentPosition = e.transform->LocalPosition();
    e.currentRotation = e.transform->LocalRotation();
  }
}

void Interpolation::OnDraw() {
  for (Entry& e : entries_) {
    if (!e.transform || !Moved(e)) continue;
    e.previousPosition = e.currentPosition = e.transform->LocalPosition();
    e.previousRotation = e.currentRotation = e.transform->LocalRotation();
  }
}

}  // namespace engine
