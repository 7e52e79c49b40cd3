#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class Window;

// The window's devices as engine input (SDL's, or the page's in the browser:
// WindowInputSourceWeb.cpp). The primary pointer is the left mouse button, the first finger on a
// touch screen or the space bar (at the mouse position); it is held while any of them holds it.
// Keys go through by name; F11 also switches fullscreen; closing the window quits; focus changes
// and resizes are passed on.
class WindowInputSource : public InputSource {
 public:
  explicit WindowInputSource(Window& window) : window_(window) {}
  void Poll(float unscaledTime, std::vector<InputEvent>& out) override;

 private:
  void Hold(bool down, Vector2 at, std::vector<InputEvent>& out);
  Vector2 FromWindow(float x, float y) const;

  Window& window_;
  int holders_ = 0;  // mouse button, space bar, first finger
  bool mouseHeld_ = false;
  bool spaceHeld_ = false;
  int64_t primaryFinger_ = -1;
  std::vector<int64_t> fingers_;
  Vector2 last_;
};

}  // namespace engine
