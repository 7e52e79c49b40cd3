#pragma once

namespace platform {

// The device's back key: Escape on the desktop, the back button on Android. The engine's window
// delivers both as KeyCode::Escape (it keeps Android's back button from closing the game), so
// one implementation serves every device.
class BackKey {
 public:
  // Went down in this frame.
  static bool WasPressed();
};

}  // namespace platform
