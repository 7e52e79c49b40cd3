#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

// A text label. Its mesh comes from a TextGenerator run in pixels (font size x pixels per unit)
// for the label's rectangle, brought back to canvas units. The font starts as the game's font.
// (The text itself is text()/SetText(): a member may not share the class's name.)
class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  engine::Font* Font() const { return font_; }
  void SetFont(engine::Font* font);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor);
  HorizontalWrapMode HorizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  // The settings the label generates with, for a rectangle of `extents` canvas units.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The generator of the last mesh build: its characters' cursors and its lines, in pixels.
  const TextGenerator& CachedTextGenerator() const { return generator_; }

  engine::Font* AtlasFont() const override { return font_; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  // Lays `text` out with the label's settings and fills the mesh with its quads; false (and an
  // empty mesh) when it yields no vertices or there is no font.
  bool PopulateWith(const std::string& text, VertexHelper& vh);

 private:
  std::string text_;
  engine::Font* font_ = nullptr;
  int fontSize_ = 14;
  float lineSpacing_ = 1.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontal_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_ = VerticalWrapMode::Truncate;
  TextGenerator generator_;
};

}  // namespace engine
