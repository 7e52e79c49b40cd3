// The activity's "vibrator" system service, kept for the process once found.

#include "platform/device/Vibrator.h"

#include "platform/android/Jni.h"

namespace platform {
namespace {

// What is cached is a global reference, so it stays valid after the JNI call that found it has
// returned.
jobject VibratorService(JNIEnv* env) {
  static jobject service = nullptr;  // looked up again until the activity has one
  if (!service) service = jni::NewSystemService(env, "vibrator");
  return service;
}

}  // namespace

bool Vibrator::HasVibrator() {
  JNIEnv* env = jni::Env();
  const jobject vibrator = env ? VibratorService(env) : nullptr;
  if (!vibrator) return false;
  const jni::Local vibratorClass(env, env->GetObjectClass(vibrator));
  const jmethodID hasVibrator = env->GetMethodID(vibratorClass.AsClass(), "hasVibrator", "()Z");
  const jboolean has = env->CallBooleanMethod(vibrator, hasVibrator);
  // Threw is called first: it clears a pending exception, and after one the value in has means
  // nothing.
  return !jni::Threw(env) && has == JNI_TRUE;
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
  JNIEnv* env = jni::Env();
  const jobject vibrator = env ? VibratorService(env) : nullptr;
  if (!vibrator) return;
  const jni::Local vibratorClass(env, env->GetObjectClass(vibrator));
  const jmethodID vibrate = env->GetMethodID(vibratorClass.AsClass(), "vibrate", "(J)V");
  env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(milliseconds));
  // The result is ignored, but the call is needed: an exception from vibrate would otherwise still
  // be pending at the next JNI call.
  jni::Threw(env);
}

}  // namespace platform
