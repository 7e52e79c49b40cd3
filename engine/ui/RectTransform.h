#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/UiVersion.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

// The transform of a UI object: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own rectangle), a size and an anchored position (from the
// anchor reference point to the pivot). The local position stays the truth, so moving a UI object
// through its transform sticks; when the parent's rectangle changes, the local position follows so
// that the anchored position stays.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() { UiVersion::Changed(); }  // laid out from the next layout on

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // Both anchors at once, keeping the anchored position.
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  // Keeps the anchored position, so the rectangle moves around the new pivot.
  void SetPivot(Vector2 v);
  // The size minus what the anchors stretch to.
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    UiVersion::Changed();
  }
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // Edges relative to the anchors: lower-left and upper-right.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Makes the rectangle `size` long on the axis, whatever the anchors stretch.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space; the pivot is the origin.
  Rect GetRect() const;
  Vector2 Size() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // Follows a change of the parent's rectangle (the UI system calls it before layout is used).
  void UpdateLayout() const;

  // For a walk down the tree that already knows the parent's size and rectangle (nullptr when the
  // parent is not a RectTransform): the same results as Size(), GetRect() and UpdateLayout(),
  // without climbing the parents again.
  Vector2 SizeWithin(Vector2 parentSize) const;
  Rect RectOfSize(Vector2 size) const;
  void UpdateLayoutWithin(const Rect* parentRect) const;

 private:
  Vector2 ParentSize() const;
  Vector2 AnchorReference() const;
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  void Sync() const;
  void SyncTo(const Transform* parent, Vector2 reference) const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The anchor reference that the local position was last measured against.
  mutable Vector2 reference_;
  mutable const Transform* referenceParent_ = nullptr;
  mutable bool hasReference_ = false;
};

}  // namespace engine
