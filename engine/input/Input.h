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
  // The UI took this press (it landed on a button): until its release, the primary pointer reads
  // as not pressed, and its release is not reported either. The UI's event system claims it.
  static void ClaimPointer();
  // The press as the devices gave it, claimed or not (the UI's own reading).
  static bool GetRawPointerDown();
  static bool GetRawPointerUp();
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
