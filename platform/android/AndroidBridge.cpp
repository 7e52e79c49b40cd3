/*
 * Takes the presence of a JNI environment as the sign of Android.
 */
#include "platform/android/AndroidBridge.h"

#include "engine/window/DeviceGlue.h"

namespace platform {

bool AndroidBridge::IsAvailable() { return engine::DeviceGlue::AndroidJniEnvironment() != nullptr; }

}  // namespace platform
