#pragma once

namespace engine {

// Size of the drawing surface in pixels (the window, or 540x960 headless).
class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
};

}  // namespace engine
