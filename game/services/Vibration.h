#pragma once

#include <cstdint>

namespace TAK::Main {

// Short and long vibrations through the device's vibrator. Where the Android runtime is not
// there (the desktop) both calls do nothing.
class Vibration {
 public:
  static constexpr std::int64_t kLongMilliseconds = 200;
  static constexpr std::int64_t kShortMilliseconds = 50;

  void VibrateLong() {
    ++longCalls_;
    Vibrate(kLongMilliseconds);
  }
  void VibrateShort() {
    ++shortCalls_;
    Vibrate(kShortMilliseconds);
  }
  // The calls so far, whether or not a vibrator answered (the desktop has none).
  int LongCalls() const { return longCalls_; }
  int ShortCalls() const { return shortCalls_; }

 private:
  // Asks the device for a vibrator every time: it can be switched off while the game runs.
  static void Vibrate(std::int64_t milliseconds);

  int longCalls_ = 0;
  int shortCalls_ = 0;
};

}  // namespace TAK::Main
