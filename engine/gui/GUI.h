#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/gui/GUIStyle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

// The immediate-mode GUI that OnGUI draws with (debug tools). Rectangles are in screen pixels
// from the top-left corner. The pass runs every frame, with or without a window; without one
// nothing is shown but the logic (presses, toggles, drags) works from the engine's input.
// Calls outside OnGUI do nothing.
class GUI {
 public:
  // Text in a rectangle, aligned and styled, drawn over the game.
  static void Label(const Rect& rect, std::string_view text, const GUIStyle& style = {});
  // A button at a place of its own; true in the frame it is clicked.
  static bool Button(const Rect& rect, std::string_view text);

  // A window that the user can drag by its title bar: `rect` gives its place and size and takes
  // the place it was dragged to. `contents` lays out its controls from the top down; `scale`
  // sizes its text.
  static void Window(std::string_view title, Rect& rect, const std::function<void()>& contents, float scale = 1.0f);

  // Controls inside a window, laid out one under the other.
  static void Text(std::string_view text, const GUIStyle& style = {});
  // Text in a framed box (a count beside a row, say).
  static void Box(std::string_view text, const GUIStyle& style = {});
  static bool Button(std::string_view text, std::string_view tooltip = {});
  // Returns the new value: flipped in the frame it is clicked.
  static bool Toggle(bool value, std::string_view text, std::string_view tooltip = {});
  static void Space(float pixels);
  // The next control goes on the same row as the last one; `fromRight` places it that far from
  // the right edge instead.
  static void SameLine(float fromRight = 0.0f);
  // A scrolled area `height` pixels high (0: the rest of the window). `scroll` gives and takes
  // the scroll position; with followBottom, an area scrolled to the bottom stays there as it grows.
  static void ScrollView(std::string_view id, Vector2& scroll, float height, bool followBottom,
                         const std::function<void()>& contents);

  // The rectangle of the last control drawn (screen pixels from the top-left).
  static Rect LastItemRect();
};

}  // namespace engine
