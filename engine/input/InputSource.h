#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One thing that happened to the input devices since the last poll.
struct InputEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, FocusLost, FocusGained, Quit, Click, Acceleration, Touches };
  Kind kind = Kind::PointerMove;
  Vector2 position;        // pointer events, screen pixels, origin bottom-left
  KeyCode key = KeyCode::None;
  std::string path;        // Click: object path of the button to press
  Vector3 acceleration;    // Acceleration
  int touches = 0;         // Touches: fingers on a touch screen now
};

// Where input comes from: the window's devices, or an input script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends what happened up to `unscaledTime` (seconds of unscaled time since the start).
  virtual void Poll(float unscaledTime, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
