#pragma once

#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold };

// How the immediate-mode GUI draws a piece of text.
struct GUIStyle {
  int fontSize = 0;  // pixels; 0 for the skin's size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor = Color::white();
};

}  // namespace engine
