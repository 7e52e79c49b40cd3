#include "game/services/LinkText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TAKUtilities.h"

namespace TAK::Components {

namespace {

// Links are underlined: a line this far below the baseline, this thick (fractions of the type size).
constexpr float kUnderlineDrop = 0.10f;
constexpr float kUnderlineThickness = 0.07f;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void LinkText::Bounds2D::AddPoint(engine::Vector2 point) {
  min.x = std::min(min.x, point.x);
  min.y = std::min(min.y, point.y);
  max.x = std::max(max.x, point.x);
  max.y = std::max(max.y, point.y);
}

bool LinkText::Bounds2D::Inside(engine::Vector2 point) const {
  return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
}

LinkText::CleanedText LinkText::Clean(const std::string& text) {
  CleanedText out;
  out.text.reserve(text.size());
  // Positions count characters (code points), as the generator's character list does. Brackets
  // and bars are single bytes that never occur inside a multi-byte character.
  int position = 0;
  for (char c : text) {
    if (c == '[' || c == ']') {
      out.markers.push_back(position);
      continue;
    }
    out.text += c == '|' ? '\n' : c;
    if (!IsContinuationByte(c)) ++position;
  }
  return out;
}

void LinkText::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!Font()) return;
  const CleanedText cleaned = Clean(text());
  if (!PopulateWith(cleaned.text, vh)) return;
  BuildBounds(cleaned.markers);
  Underline(cleaned.markers, vh);
}

void LinkText::Underline(const std::vector<int>& markers, engine::VertexHelper& vh) const {
  const auto& characters = CachedTextGenerator().Characters();
  const float unitsPerPixel = 1.0f / PixelsPerUnit();
  const float size = static_cast<float>(FontSize());
  const float ascent = Font()->AscentAt(size);
  for (size_t i = 0; i + 1 < markers.size(); i += 2) {
    const auto s = static_cast<size_t>(markers[i]);
    const auto t = static_cast<size_t>(markers[i + 1]);
    if (s >= t || t >= characters.size()) continue;
    const engine::Vector2 from = characters[s].cursorPos * unitsPerPixel;
    const engine::Vector2 to = characters[t].cursorPos * unitsPerPixel;
    if (from.y != to.y) continue;  // a link that wraps keeps its words plain
    const float top = from.y - ascent - kUnderlineDrop * size;
    AddWhiteQuad(vh, engine::Rect(from.x, top - kUnderlineThickness * size, to.x - from.x, kUnderlineThickness * size));
  }
}

void LinkText::BuildBounds(const std::vector<int>& markers) {
  // Graphics are rebuilt when their canvas's scale changes, so the boxes follow a resized screen.
  const float e = 1.0f / PixelsPerUnit();
  const float lineHeight = Font()->LineHeight();
  const auto& characters = CachedTextGenerator().Characters();
  bounds.clear();
  // Pairs of markers; a last one without a partner is left out.
  for (size_t i = 0; i + 1 < markers.size(); i += 2) {
    const auto s = static_cast<size_t>(markers[i]);
    const auto t = static_cast<size_t>(markers[i + 1]);
    if (s >= characters.size() || t >= characters.size()) continue;
    const engine::Vector2 first = characters[s].cursorPos;
    const engine::Vector2 after = characters[t].cursorPos;
    Bounds2D box;
    box.AddPoint(first * e);
    box.AddPoint({e * after.x, e * after.y - 2.0f * lineHeight});
    bounds.push_back(box);
  }
}

void LinkText::OnPointerClick(engine::PointerEventData& data) {
  // The pointer in the parent's space as the canvas maps it, then in the label's own.
  engine::RectTransform& rect = rectTransform();
  const engine::Vector2 inParent = Common::TAKUtilities::GetCanvasPoint(rect, data.position);
  const engine::Vector3 parentPoint{inParent.x, inParent.y, 0.0f};
  const engine::Vector3 world = rect.Parent() ? rect.Parent()->TransformPoint(parentPoint) : parentPoint;
  const engine::Vector3 local = rect.InverseTransformPoint(world);
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (bounds[i].Inside({local.x, local.y})) OnClickLink.Raise(static_cast<int>(i));
  }
}

}  // namespace TAK::Components
