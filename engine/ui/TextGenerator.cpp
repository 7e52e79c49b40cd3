/*
 * Lays out a string in two passes. The first decodes it and breaks it into lines, recording each
 * character's pen position from the line's left edge. The second places those lines by alignment
 * and pivot, and writes a cursor for each character and a quad for each visible glyph on a shown
 * line. The line records are reused between calls, so only the first laidCount_ of them belong to
 * the current text.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }


}  // namespace

bool TextGenerator::Populate(const std::string& utf8, const TextGenerationSettings& s) {
  verts_.clear();
  chars_.clear();
  lines_.clear();
  if (!s.font) return false;
  const Font& font = *s.font;
  DecodeUtf8(utf8, text_);
  const std::u32string& text = text_;
  const size_t n = text.size();
  const float scale = s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f;
  const float size = static_cast<float>(std::max(s.fontSize, 0)) * scale;
  const float width = s.generationExtents.x * scale;
  const float height = s.generationExtents.y * scale;
  const float lineHeight = font.LineHeightAt(size) * s.lineSpacing;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;

  auto advance = [&](char32_t c) {
    // A tab is as wide as four spaces wherever it stands; other control characters take no room.
    if (c == U'\t') return font.AdvanceAt(U' ', size) * 4.0f;
    if (c < 0x20) return 0.0f;
    return font.AdvanceAt(c, size);
  };

  // Break into lines.
  laidCount_ = 0;
  size_t i = 0;
  while (true) {
    if (laidCount_ == laid_.size()) laid_.emplace_back();
    LaidLine& line = laid_[laidCount_];
    line.xs.clear();
    line.start = i;
    line.inkWidth = 0.0f;
    float pen = 0.0f;
    char32_t prev = 0;
    size_t lastSpace = SIZE_MAX;
    bool soft = false;
    while (i < n && text[i] != U'\n') {
      const char32_t c = text[i];
      const float x = pen + (prev ? font.KerningAt(prev, c, size) : 0.0f);
      const float a = advance(c);
      // Spaces may run past the edge instead of wrapping. Requiring i > line.start puts at least
      // one character on each non-empty line, so the loop advances even when the rectangle is
      // narrower than a glyph. The small tolerance keeps rounding from wrapping text that just
      // fits.
      if (wrap && i > line.start && !IsSpace(c) && x + a > width + 1e-3f) {
        if (lastSpace != SIZE_MAX) {
          // With advances of 10, no kerning and width 40, "ab cd" overflows at 'd' (index 4). The
          // last space is at 2, so i goes back to 3, xs is cut to 3 entries and pen becomes 20 +
          // 10 = 30.
          i = lastSpace + 1;  // the word moves down; its space stays at the end of this line
          line.xs.resize(i - line.start);
          pen = line.xs.back() + advance(text[lastSpace]);
        }
        soft = true;
        break;
      }
      line.xs.push_back(x);
      pen = x + a;
      prev = c;
      if (IsSpace(c)) lastSpace = i;
      ++i;
    }
    line.end = i;
    line.endX = pen;
    // Walks back to the last non-space character, so trailing spaces do not push centred or
    // right-aligned text to the left. A blank line keeps an ink width of 0.
    for (size_t k = line.end; k > line.start; --k) {
      const char32_t c = text[k - 1];
      if (!IsSpace(c)) {
        line.inkWidth = line.xs[k - 1 - line.start] + advance(c);
        break;
      }
    }
    ++laidCount_;
    if (soft) continue;
    if (i >= n) break;
    ++i;  // past the '\n'; a text ending in one gets an empty last line
  }

  // Vertical placement of the lines that are shown.
  size_t shown = laidCount_;
  if (s.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.0f) {
    // Only whole lines count: a height of 50 with lines of 16 shows 3.
    shown = std::min(shown, static_cast<size_t>(std::floor((height + 1e-3f) / lineHeight)));
  }
  const float rectTop = (1.0f - s.pivot.y) * height;
  const float rectLeft = -s.pivot.x * width;
  // The spare height is shared out by the anchor: 50 minus 3 lines of 16 leaves 2, so middle
  // alignment starts 1 pixel below the top.
  const float blockTop = rectTop - VerticalFraction(s.textAnchor) * (height - lineHeight * static_cast<float>(shown));
  const float ascent = font.AscentAt(size);
  const float glyphScale = size / Font::kBakeSize;

  // The extra slot is the cursor after the last character, so an empty text still gets one cursor.
  chars_.resize(n + 1);
  for (size_t li = 0; li < laidCount_; ++li) {
    const LaidLine& line = laid_[li];
    const float top = blockTop - lineHeight * static_cast<float>(li);
    const float left = rectLeft + HorizontalFraction(s.textAnchor) * (width - line.inkWidth);
    lines_.push_back({static_cast<int>(line.start), lineHeight, top});
    for (size_t k = line.start; k < line.end; ++k) {
      const char32_t c = text[k];
      const float x = left + line.xs[k - line.start];
      chars_[k] = {{x, top}, advance(c)};
      // Checked after the cursor is stored, so spaces and characters on truncated lines still have
      // a position although they draw nothing.
      if (li >= shown || c < 0x20 || IsSpace(c)) continue;
      const Font::Glyph& g = font.GetGlyph(c);
      if (!g.visible) continue;
      const float baseline = top - ascent;
      const float x0 = x + g.x0 * glyphScale, x1 = x + g.x1 * glyphScale;
      const float y0 = baseline + g.y0 * glyphScale, y1 = baseline + g.y1 * glyphScale;
      verts_.push_back({{x0, y1, 0.0f}, s.color, {g.u0, g.v0}});
      verts_.push_back({{x1, y1, 0.0f}, s.color, {g.u1, g.v0}});
      verts_.push_back({{x1, y0, 0.0f}, s.color, {g.u1, g.v1}});
      verts_.push_back({{x0, y0, 0.0f}, s.color, {g.u0, g.v1}});
    }
    // The line's '\n' (or, on the last line, the end of the text) sits just after its last character.
    if (line.end < n && text[line.end] == U'\n') chars_[line.end] = {{left + line.endX, top}, 0.0f};
    if (li + 1 == laidCount_) chars_[n] = {{left + line.endX, top}, 0.0f};
  }
  return true;
}

}  // namespace engine
