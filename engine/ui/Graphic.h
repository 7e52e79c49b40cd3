#pragma once

#include <cstdint>

#include "engine/animation/ColorTarget.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiVersion.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Canvas;
class Font;
class RectTransform;

// Something a canvas draws: a mesh in its RectTransform's space, multiplied by its colour and by
// the tint of a selectable (kept apart, so a pressed button does not change the colour that
// animators and tweens see). The mesh is rebuilt when marked dirty, when its rectangle changes
// size and when its canvas scale changes; the UI system does that before drawing and before hit
// tests, with or without a window.
class Graphic : public Behaviour, public ColorTarget {
 public:
  engine::Color Color() const override { return color_; }
  void SetColor(engine::Color c) override { color_ = c; }
  engine::Color Tint() const { return tint_; }
  void SetTint(engine::Color c) { tint_ = c; }
  // Hit by pointer clicks; a hit graphic hides whatever lies below it.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform& rectTransform() const;
  // The nearest canvas up the parent chain, or nullptr.
  Canvas* canvas() const;
  // Canvas units to pixels: the canvas's scale factor (1 without a canvas).
  float PixelsPerUnit() const;

  void SetVerticesDirty() {
    dirty_ = true;
    ++meshChanges_;
  }
  // Counts meshes marked out of date or rebuilt, any graphic's: while it stands still, every mesh
  // built at a size stays built at that size and up to date.
  static uint64_t MeshChanges() { return meshChanges_; }
  // Rebuilds the mesh if it is out of date.
  void Rebuild();
  // The same, for a caller that already knows the rectangle's size and the canvas scale.
  void RebuildAt(Vector2 size, float scale);
  // The mesh in local space (rebuilt first when out of date).
  const VertexHelper& Mesh();
  // The font whose atlas the mesh samples.
  virtual Font* AtlasFont() const;

  // Rounded-rectangle clip of the mesh, in local space (radius 0 and a huge box for none).
  struct Shape {
    Rect box;
    float radius = 0.0f;
  };
  virtual Shape ClipShape() const;

 protected:
  // Fills the mesh; the default is a plain rectangle of the graphic's rect.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Final: what the canvases gather changes with them, and the UI must hear of it.
  void OnEnable() final {
    SetVerticesDirty();
    UiVersion::Changed();
  }
  void OnDisable() final { UiVersion::Changed(); }
  // A vertex with the atlas's white texel.
  UIVertex WhiteVertex(float x, float y) const;
  // A plain quad covering the rectangle, in white-texel vertices.
  void AddWhiteQuad(VertexHelper& vh, const Rect& r) const;

 private:
  engine::Color color_ = engine::Color::white();
  engine::Color tint_ = engine::Color::white();
  bool raycastTarget_ = true;
  bool dirty_ = true;
  static inline uint64_t meshChanges_ = 1;
  Vector2 builtSize_;
  float builtScale_ = 0.0f;
  VertexHelper mesh_;
};

}  // namespace engine
