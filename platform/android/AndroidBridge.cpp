#include "platform/android/AndroidBridge.h"

#ifdef __ANDROID__
#include <jni.h>

// From SDL2's Android glue, which owns the activity and the Java VM attachment of the main thread.
extern "C" void* SDL_AndroidGetJNIEnv(void);
extern "C" void* SDL_AndroidGetActivity(void);

namespace platform {
namespace {

// The activity's "vibrator" system service, looked up once and kept as a global reference.
jobject VibratorService(JNIEnv* env) {
  static jobject service = nullptr;
  if (service) return service;
  auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!activity) return nullptr;
  jclass activityClass = env->GetObjectClass(activity);
  jmethodID getSystemService = env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
  jstring name = env->NewStringUTF("vibrator");
  jobject local = env->CallObjectMethod(activity, getSystemService, name);
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (local) service = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(activityClass);
  env->DeleteLocalRef(activity);
  return service;
}

}  // namespace

bool AndroidBridge::IsAvailable() { return SDL_AndroidGetJNIEnv() != nullptr; }

bool AndroidBridge::HasVibrator() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  jobject vibrator = env ? VibratorService(env) : nullptr;
  if (!vibrator) return false;
  jclass vibratorClass = env->GetObjectClass(vibrator);
  jmethodID hasVibrator = env->GetMethodID(vibratorClass, "hasVibrator", "()Z");
  const jboolean has = env->CallBooleanMethod(vibrator, hasVibrator);
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(vibratorClass);
  return has == JNI_TRUE;
}

void AndroidBridge::Vibrate(std::int64_t milliseconds) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  jobject vibrator = env ? VibratorService(env) : nullptr;
  if (!vibrator) return;
  jclass vibratorClass = env->GetObjectClass(vibrator);
  jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
  env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(milliseconds));
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(vibratorClass);
}

}  // namespace platform

#else

namespace platform {

bool AndroidBridge::IsAvailable() { return false; }
bool AndroidBridge::HasVibrator() { return false; }
void AndroidBridge::Vibrate(std::int64_t milliseconds) { (void)milliseconds; }

}  // namespace platform

#endif
