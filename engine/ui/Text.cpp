/*
 * Turns a label's string and style into glyph quads. Setters mark the mesh dirty, and the next
 * rebuild reaches PopulateWith, which runs the stored generator in pixels and scales its vertices
 * back to canvas units. The generator keeps its result afterwards, so cursors and lines can be
 * read without laying the text out again.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetVerticesDirty();
}

void Text::SetFont(engine::Font* font) { font_ = font, SetVerticesDirty(); }
void Text::SetFontSize(int size) { fontSize_ = size, SetVerticesDirty(); }
void Text::SetLineSpacing(float spacing) { lineSpacing_ = spacing, SetVerticesDirty(); }
void Text::SetAlignment(TextAnchor anchor) { alignment_ = anchor, SetVerticesDirty(); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { horizontal_ = mode, SetVerticesDirty(); }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { vertical_ = mode, SetVerticesDirty(); }

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = font_;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  // Laying out at the real pixel scale makes the result depend on the canvas scale, which
  // RebuildAt therefore also checks.
  s.scaleFactor = PixelsPerUnit();
  s.textAnchor = alignment_;
  s.horizontalOverflow = horizontal_;
  s.verticalOverflow = vertical_;
  s.generationExtents = extents;
  s.pivot = rectTransform().Pivot();
  // The colour is applied when drawing, so a colour change needs no new mesh.
  s.color = engine::Color::white();
  return s;
}

bool Text::PopulateWith(const std::string& text, VertexHelper& vh) {
  // Cleared before the early returns, so a label without a font or visible glyphs does not keep
  // its old quads.
  vh.Clear();
  if (!font_) return false;
  generator_.Populate(text, GetGenerationSettings(rectTransform().Size()));
  const auto& verts = generator_.Verts();
  if (verts.empty()) return false;
  // Undoes the generator's scaling: at 2 pixels per unit, a vertex at 30 pixels lands at 15 units.
  const float unitsPerPixel = 1.0f / PixelsPerUnit();
  for (size_t i = 0; i + 3 < verts.size(); i += 4) {
    UIVertex quad[4] = {verts[i], verts[i + 1], verts[i + 2], verts[i + 3]};
    for (UIVertex& v : quad) v.position = v.position * unitsPerPixel;
    vh.AddUIVertexQuad(quad);
  }
  return true;
}

void Text::OnPopulateMesh(VertexHelper& vh) { PopulateWith(text_, vh); }

}  // namespace engine
