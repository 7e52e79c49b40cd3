/*
 * Gives the debug readouts a common unit and look, so their texts grow and shrink together with
 * the screen.
 */
#include "game/debug/ReadoutStyle.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace TAK::Main::DebugTools {

float ReadoutUnit() {
  // A 1080 by 1920 screen gives the smaller of 81 and 144, so 81, and the same when turned.
  return std::min(0.075f * static_cast<float>(engine::Screen::Width()), 0.075f * static_cast<float>(engine::Screen::Height()));
}

engine::GUIStyle ReadoutStyle(int fontSize, engine::TextAnchor alignment) {
  engine::GUIStyle style;
  style.fontSize = fontSize;
  style.fontStyle = engine::FontStyle::Bold;
  style.alignment = alignment;
  style.textColor = engine::Color(255, 0, 0, 1);
  return style;
}

}  // namespace TAK::Main::DebugTools
