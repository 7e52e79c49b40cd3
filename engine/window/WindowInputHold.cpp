// What the window's input shares on every device: one held finger counted across the mouse,
// the space bar and touches, and window coordinates turned into drawable pixels.

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInputSource.h"

namespace engine {

Vector2 WindowInputSource::FromWindow(float x, float y) const {
  // Window (or CSS) coordinates, top-left origin, to drawable pixels, bottom-left origin.
  const float sx = window_.Width() > 0 ? static_cast<float>(window_.DrawableWidth()) / window_.Width() : 1.0f;
  const float sy = window_.Height() > 0 ? static_cast<float>(window_.DrawableHeight()) / window_.Height() : 1.0f;
  return {x * sx, static_cast<float>(Screen::Height()) - y * sy};
}

void WindowInputSource::Hold(bool down, Vector2 at, std::vector<InputEvent>& out) {
  const int before = holders_;
  holders_ = std::max(0, holders_ + (down ? 1 : -1));
  InputEvent e;
  e.position = at;
  if (before == 0 && holders_ > 0) e.kind = InputEvent::Kind::PointerDown;
  else if (before > 0 && holders_ == 0) e.kind = InputEvent::Kind::PointerUp;
  else e.kind = InputEvent::Kind::PointerMove;
  out.push_back(e);
}

}  // namespace engine
