#include "game/services/Vibration.h"

#include "platform/android/AndroidBridge.h"

namespace TAK::Main {

void Vibration::Vibrate(std::int64_t milliseconds) {
  if (!platform::AndroidBridge::HasVibrator()) return;
  platform::AndroidBridge::Vibrate(milliseconds);
}

}  // namespace TAK::Main
