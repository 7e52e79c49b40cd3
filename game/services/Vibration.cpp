/*
 * Passes a vibration length in milliseconds to the device if it reports a vibrator.
 */
#include "game/services/Vibration.h"

#include "platform/device/Vibrator.h"

namespace TAK::Main {

void Vibration::Vibrate(std::int64_t milliseconds) {
  if (!platform::Vibrator::HasVibrator()) return;
  platform::Vibrator::Vibrate(milliseconds);
}

}  // namespace TAK::Main
