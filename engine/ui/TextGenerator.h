#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Font;

struct TextGenerationSettings {
  Font* font = nullptr;
  int fontSize = 14;
  float lineSpacing = 1.0f;
  // Pixels per unit: the font size and the extents are multiplied by it, and so is the output.
  float scaleFactor = 1.0f;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;  // the rectangle's size, in units
  Vector2 pivot{0.5f, 0.5f};  // the output's origin inside the rectangle
  Color color = Color::white();
};

// Where a character starts: its cursor is the pen position on the top of its line.
struct UICharInfo {
  Vector2 cursorPos;
  float charWidth = 0.0f;
};

struct UILineInfo {
  int startCharIdx = 0;
  float height = 0.0f;
  float topY = 0.0f;
};

// Lays text out in a rectangle: line breaks at '\n', wrapping at spaces (or inside a word too long
// for a line), alignment, and vertical truncation. Output is in pixels (units x scaleFactor),
// relative to the pivot. Characters are code points; there is one more character info than code
// points, the cursor just after the last one.
class TextGenerator {
 public:
  // False, with empty output, without a font.
  bool Populate(const std::string& text, const TextGenerationSettings& settings);

  // Four vertices per visible glyph: top-left, top-right, bottom-right, bottom-left.
  const std::vector<UIVertex>& Verts() const { return verts_; }
  const std::vector<UICharInfo>& Characters() const { return chars_; }
  const std::vector<UILineInfo>& Lines() const { return lines_; }
  int VertexCount() const { return static_cast<int>(verts_.size()); }
  int CharacterCount() const { return static_cast<int>(chars_.size()); }
  int LineCount() const { return static_cast<int>(lines_.size()); }

 private:
  struct LaidLine {
    size_t start = 0;        // first character index
    size_t end = 0;          // one past the last character on the line (a '\n' is not on it)
    std::vector<float> xs;   // pen x of each character, from the line's left edge
    float endX = 0.0f;       // pen x after the last character
    float inkWidth = 0.0f;   // width without trailing spaces, for alignment
  };

  std::vector<UIVertex> verts_;
  std::vector<UICharInfo> chars_;
  std::vector<UILineInfo> lines_;
  // Room kept between calls, so laying out a changed text again allocates nothing.
  std::u32string text_;
  std::vector<LaidLine> laid_;  // the first laidCount_ hold this text's lines
  size_t laidCount_ = 0;
};

}  // namespace engine
