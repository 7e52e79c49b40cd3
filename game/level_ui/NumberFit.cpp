/*
 * Measures the text glyph by glyph at the label's full type size and, where it overruns the box,
 * scales the size by the ratio of the two widths. The full size is read from the label on the
 * first Show and kept, so one NumberFit should serve one label.
 */
#include "game/level_ui/NumberFit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Varko::UI {

namespace {

// The text's width on one line at type size `size`, in the label's units.
float WidthAt(const engine::Font& font, const std::string& text, float size) {
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    width += font.AdvanceAt(c, size);
    if (i > 0) width += font.KerningAt(static_cast<unsigned char>(text[i - 1]), c, size);
  }
  return width;
}

}  // namespace

void NumberFit::Show(engine::Text& label, std::string shown) {
  if (fullFontSize_ == 0) fullFontSize_ = label.FontSize();
  int size = fullFontSize_;
  if (on && label.Font()) {
    const float room = label.rectTransform().Size().x;
    const float width = WidthAt(*label.Font(), shown, static_cast<float>(fullFontSize_));
    if (width > room && width > 0.0f) {
      // Rounded down so the text doesn't spill over: size 40 with room 90 and width 125 gives
      // 28.8, so 28. It never drops below 1.
      size = std::max(1, static_cast<int>(std::floor(fullFontSize_ * room / width)));
    }
  }
  if (size != label.FontSize()) label.SetFontSize(size);
  label.SetText(std::move(shown));
}

}  // namespace Varko::UI
