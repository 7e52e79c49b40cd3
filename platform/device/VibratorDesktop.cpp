// A desktop has no vibrator: vibrating does nothing.

#include "platform/device/Vibrator.h"

namespace platform {

bool Vibrator::HasVibrator() { return false; }
void Vibrator::Vibrate(std::int64_t milliseconds) { (void)milliseconds; }

}  // namespace platform
