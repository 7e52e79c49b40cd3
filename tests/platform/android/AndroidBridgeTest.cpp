#include "platform/android/AndroidBridge.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AndroidBridgeTest, DesktopReportsUnavailableAndVibrationDoesNothing) {
  EXPECT_FALSE(AndroidBridge::IsAvailable());
  EXPECT_FALSE(AndroidBridge::HasVibrator());
  AndroidBridge::Vibrate(200);  // must simply return
}

}  // namespace
}  // namespace platform
