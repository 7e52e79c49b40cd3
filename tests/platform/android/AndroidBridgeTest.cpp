/*
 * Pins the desktop behaviour: no Android bridge, no vibrator, and a vibration request that passes
 * without effect.
 */
#include "platform/android/AndroidBridge.h"

#include <gtest/gtest.h>

#include "platform/device/Vibrator.h"

namespace platform {
namespace {

TEST(AndroidBridgeTest, DesktopReportsUnavailableAndVibrationDoesNothing) {
  EXPECT_FALSE(AndroidBridge::IsAvailable());
  EXPECT_FALSE(Vibrator::HasVibrator());
  Vibrator::Vibrate(200);  // must simply return
}

}  // namespace
}  // namespace platform
