#pragma once

#include <cstdint>

namespace platform {

// The game's only door to the Android runtime: the vibrator system service of the current
// activity. Built for Android only behind __ANDROID__; on the desktop it reports itself
// unavailable and the vibration calls do nothing.
class AndroidBridge {
 public:
  static bool IsAvailable();
  // Asked of the device every time (a vibrator can be switched off while the game runs).
  static bool HasVibrator();
  static void Vibrate(std::int64_t milliseconds);
};

}  // namespace platform
