// The browser's vibrator (navigator.vibrate): phones' browsers have one, desktops' and iPhones' do
// not offer it. Browsers vibrate only once the player has touched the page.

#include "platform/device/Vibrator.h"

#include <algorithm>

extern "C" int skyswing_has_vibrator();
extern "C" void skyswing_vibrate(int milliseconds);

namespace platform {

bool Vibrator::HasVibrator() { return skyswing_has_vibrator() != 0; }

void Vibrator::Vibrate(std::int64_t milliseconds) {
  // The browser caps a vibration at ten seconds; a negative one is none.
  const int ms = static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 10000));
  if (ms > 0) skyswing_vibrate(ms);
}

}  // namespace platform
