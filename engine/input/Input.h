#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// The input of the current frame, sampled at its start. Button 0 is the primary pointer: the left
// mouse button, the first touch or the space bar.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vector3 MousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static int TouchCount();
  static Vector3 Acceleration();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Presses the button whose object path ends with `path`; true when one was pressed. The UI
  // event system installs it; without one, script clicks wait and then fail.
  using ClickResolver = std::function<bool(const std::string& path)>;
  static void SetClickResolver(ClickResolver resolver);
  // How long a script click may wait for its button.
  static constexpr float ClickTimeout = 10.0f;

 private:
  friend class Runtime;
  // Applies this frame's events; focus changes are returned in order (true = gained).
  static void BeginFrame(const std::vector<InputEvent>& events, float unscaledNow,
                         std::vector<bool>& focusChanges, bool& quit, std::string& failure);
};

}  // namespace engine
