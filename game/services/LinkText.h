#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace TAK::Components {

// A text label whose spans in square brackets are links: "Read the [Terms] and the [Policy]."
// shows without the brackets, the links underlined, and a click on a span raises OnClickLink with
// the span's index (0 for the first). A "|" in the text is a line break. A last bracket without a
// partner is ignored.
//
// A link's box reaches from the top of its first character two font line heights down, and to the
// character after it. The generator's pixels are brought back to the canvas's units (a factor of
// 1920 over the long screen side on a canvas whose long side measures 1920 units, whatever the
// canvas on others), so the boxes lie in the label's own space; the pointer comes onto the canvas
// as the canvas sees it, not through the scene's camera.
class LinkText : public engine::Text, public engine::IPointerClickHandler {
 public:
  // An axis-aligned box; a new one is empty (min +infinity, max -infinity).
  struct Bounds2D {
    engine::Vector2 min{kInfinity, kInfinity};
    engine::Vector2 max{-kInfinity, -kInfinity};

    // Grows the box to hold the point.
    void AddPoint(engine::Vector2 point);
    // Strictly inside on all four sides.
    bool Inside(engine::Vector2 point) const;

   private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  };

  engine::Event<int> OnClickLink;

  // One box per link, in the order the links appear; rebuilt with the mesh.
  const std::vector<Bounds2D>& Bounds() const { return bounds; }

  // Raises OnClickLink for every box holding the pointer, in index order.
  void OnPointerClick(engine::PointerEventData& data) override;

  // The text without its markers, "|" made a line break, and the markers' positions in it: a
  // '[' gives the index of a link's first character, a ']' the index just after its last.
  struct CleanedText {
    std::string text;
    std::vector<int> markers;
  };
  static CleanedText Clean(const std::string& text);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void BuildBounds(const std::vector<int>& markers);
  void Underline(const std::vector<int>& markers, engine::VertexHelper& vh) const;

  std::vector<Bounds2D> bounds;
};

}  // namespace TAK::Components
