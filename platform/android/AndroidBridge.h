#pragma once

namespace platform {

// The platform's door to the Android runtime. Its device seams (platform/device) reach the
// activity and its system services through JNI (platform/android/Jni.h, Android builds only);
// on the desktop the bridge reports itself unavailable.
class AndroidBridge {
 public:
  static bool IsAvailable();
};

}  // namespace platform
