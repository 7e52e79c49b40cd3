/*
 * Resolves anchors, pivot and size delta into a rectangle, and keeps the local position in step
 * with the parent's rectangle. Sizes are not stored: Size() climbs through RectTransform parents
 * until one has none, whose size is its size delta alone. The anchored position is the local
 * position minus a cached reference point, so its getter and setter call Sync first to bring that
 * cache up to date. The Within and In variants take the parent's values from the caller instead of
 * climbing.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/CachedCast.h"
#include "engine/ui/UiVersion.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Vector2 RectTransform::ParentSize() const {
  const auto* parent = CachedCast<const RectTransform>(Parent());
  return parent ? parent->Size() : Vector2{};
}

Vector2 RectTransform::Size() const { return SizeWithin(ParentSize()); }

// With a parent 400 wide, anchors 0.25 to 0.75 and a delta of 20, the width is 400 * 0.5 + 20 =
// 220.
Vector2 RectTransform::SizeWithin(Vector2 parentSize) const { return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::GetRect() const { return RectOfSize(Size()); }

Rect RectTransform::RectOfSize(Vector2 size) const { return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}; }

Vector2 RectTransform::AnchorReference() const {
  const auto* parent = CachedCast<const RectTransform>(Parent());
  return parent ? AnchorReferenceIn(parent->GetRect()) : Vector2{};
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
  // The pivot picks the point between the two anchors: anchors 0.25 and 0.75 with pivot 0 give
  // 0.25, which in a parent spanning -200 to 200 is -100.
  const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return parentRect.Min() + Mul(parentRect.Size(), anchor);
}

void RectTransform::Sync() const { SyncTo(Parent(), AnchorReference()); }

void RectTransform::SyncTo(const Transform* parent, Vector2 reference) const {
  auto* self = const_cast<RectTransform*>(this);
  // The position shifts only when the reference moved under the same parent. On the first call or
  // after a change of parent there is no comparable old reference, so the local position is left
  // alone and the new reference is just recorded.
  if (hasReference_ && parent == referenceParent_ && !(reference == reference_)) {
    Vector3 p = LocalPosition();
    p.x += reference.x - reference_.x;
    p.y += reference.y - reference_.y;
    self->SetLocalPosition(p);
  }
  reference_ = reference;
  referenceParent_ = parent;
  hasReference_ = true;
}

void RectTransform::UpdateLayout() const { Sync(); }

void RectTransform::UpdateLayoutWithin(const Rect* parentRect) const {
  SyncTo(Parent(), parentRect ? AnchorReferenceIn(*parentRect) : Vector2{});
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  const Vector3 p = LocalPosition();
  return Vector2{p.x, p.y} - reference_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  const Vector3 p = LocalPosition();
  SetLocalPosition({reference_.x + v.x, reference_.y + v.y, p.z});
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  const Vector2 anchored = AnchoredPosition();
  if (min != anchorMin_ || max != anchorMax_) UiVersion::Changed();
  anchorMin_ = min;
  anchorMax_ = max;
  // Stored directly, so the Sync inside SetAnchoredPosition finds no difference and does not move
  // the position an extra time; SetPivot does the same.
  reference_ = AnchorReference();
  SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(Vector2 v) {
  const Vector2 anchored = AnchoredPosition();
  if (v != pivot_) UiVersion::Changed();
  pivot_ = v;
  reference_ = AnchorReference();
  SetAnchoredPosition(anchored);
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  const Vector2 anchored = AnchoredPosition();
  sizeDelta_ -= offset;
  UiVersion::Changed();
  // Moves the pivot so that the opposite edge stays put. With pivot 0.5, size delta 100 and
  // anchored position 0, raising the minimum from -50 to -30 gives size delta 80 and position 10,
  // so the maximum is still 50.
  SetAnchoredPosition(anchored + Mul(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  const Vector2 anchored = AnchoredPosition();
  sizeDelta_ += offset;
  UiVersion::Changed();
  SetAnchoredPosition(anchored + Mul(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 stretch = Mul(ParentSize(), anchorMax_ - anchorMin_);
  // The delta goes negative when the anchors stretch past the wanted size: 100 inside a full
  // stretch of 400 stores -300.
  if (axis == Axis::Horizontal) sizeDelta_.x = size - stretch.x;
  else sizeDelta_.y = size - stretch.y;
  UiVersion::Changed();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  const Rect r = GetRect();
  corners[0] = TransformPoint({r.XMin(), r.YMin(), 0.0f});
  corners[1] = TransformPoint({r.XMin(), r.YMax(), 0.0f});
  corners[2] = TransformPoint({r.XMax(), r.YMax(), 0.0f});
  corners[3] = TransformPoint({r.XMax(), r.YMin(), 0.0f});
}

}  // namespace engine

