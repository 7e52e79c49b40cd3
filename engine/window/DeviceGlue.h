#pragma once

namespace engine {

// What SDL's Android glue holds and the platform's Android side needs, so that only the engine
// names SDL. The desktop has none of it. Chosen at build time: DeviceGlueDesktop.cpp or
// DeviceGlueAndroid.cpp.
class DeviceGlue {
 public:
  // The calling thread's JNIEnv* (SDL attaches the thread to the Java VM when needed), or null
  // where there is no Java VM.
  static void* AndroidJniEnvironment();
  // The current activity as a JNI local reference (a jobject) that the caller deletes, or null.
  static void* AndroidActivity();
};

}  // namespace engine
