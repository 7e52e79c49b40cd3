/*
 * Keeps a UI element's mesh cached and refills it on demand. Mesh() and Rebuild() look up the
 * rectangle's size and the canvas scale and pass them to RebuildAt, which calls the virtual
 * OnPopulateMesh when the dirty flag is set or either value differs from the last build. The
 * white-texel helpers let solid shapes sample the same font atlas as glyphs do.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/CachedCast.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  auto* rt = CachedCast<RectTransform>(&transform());
  if (!rt) {
    Debug::LogError("UI: " + gameObject().Path() + " needs a RectTransform (make it with GameObject::Create<RectTransform>)");
    std::abort();
  }
  return *rt;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float Graphic::PixelsPerUnit() const {
  const Canvas* c = canvas();
  return c ? c->ScaleFactor() : 1.0f;
}

Font* Graphic::AtlasFont() const { return Font::Default(); }

Graphic::Shape Graphic::ClipShape() const { return {Rect(-1e9f, -1e9f, 2e9f, 2e9f), 0.0f}; }

UIVertex Graphic::WhiteVertex(float x, float y) const {
  const Font* font = AtlasFont();
  return {{x, y, 0.0f}, engine::Color::white(), font ? font->WhiteUV() : Vector2{}};
}

void Graphic::AddWhiteQuad(VertexHelper& vh, const Rect& r) const {
  const UIVertex quad[4] = {WhiteVertex(r.XMin(), r.YMax()), WhiteVertex(r.XMax(), r.YMax()),
                            WhiteVertex(r.XMax(), r.YMin()), WhiteVertex(r.XMin(), r.YMin())};
  vh.AddUIVertexQuad(quad);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  AddWhiteQuad(vh, rectTransform().GetRect());
}

void Graphic::Rebuild() { RebuildAt(rectTransform().Size(), PixelsPerUnit()); }

void Graphic::RebuildAt(Vector2 size, float scale) {
  if (!dirty_ && size == builtSize_ && scale == builtScale_) return;
  // Cleared before OnPopulateMesh runs, so a SetVerticesDirty made while filling still forces the
  // next rebuild.
  dirty_ = false;
  ++meshChanges_;
  builtSize_ = size;
  builtScale_ = scale;
  OnPopulateMesh(mesh_);
}

const VertexHelper& Graphic::Mesh() {
  Rebuild();
  return mesh_;
}

}  // namespace engine
