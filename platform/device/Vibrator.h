#pragma once

#include <cstdint>

namespace platform {

// The device's vibrator. Chosen at build time: VibratorDesktop.cpp (there is none) or
// VibratorAndroid.cpp (the activity's vibrator service).
class Vibrator {
 public:
  // Asked of the device every time: a vibrator can be switched off while the game runs.
  static bool HasVibrator();
  // Does nothing without a vibrator.
  static void Vibrate(std::int64_t milliseconds);
};

}  // namespace platform
