#pragma once

// Android builds only: what the platform's Android implementations share to call into Java. The
// environment and the activity come from the engine's Android glue. A failed call leaves a Java
// exception pending: every caller clears it (Threw) before the next call.

#include <jni.h>

#include "engine/window/DeviceGlue.h"

namespace platform::jni {

// The calling thread's environment, or null without a Java VM.
inline JNIEnv* Env() { return static_cast<JNIEnv*>(engine::DeviceGlue::AndroidJniEnvironment()); }

// A local reference, deleted when it goes out of scope.
class Local {
 public:
  Local(JNIEnv* env, jobject object) : env_(env), object_(object) {}
  ~Local() {
    if (object_) env_->DeleteLocalRef(object_);
  }
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;

  jobject get() const { return object_; }
  jclass AsClass() const { return static_cast<jclass>(object_); }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  JNIEnv* env_;
  jobject object_;
};

// True, with the exception cleared, when the last call threw.
inline bool Threw(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// The current activity, or an empty reference.
inline Local Activity(JNIEnv* env) { return Local(env, static_cast<jobject>(engine::DeviceGlue::AndroidActivity())); }

// The activity's system service of that name ("vibrator", "notification"), as a new global
// reference, or null.
inline jobject NewSystemService(JNIEnv* env, const char* name) {
  const Local activity = Activity(env);
  if (!activity) return nullptr;
  const Local activityClass(env, env->GetObjectClass(activity.get()));
  const jmethodID getSystemService =
      env->GetMethodID(activityClass.AsClass(), "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
  const Local serviceName(env, env->NewStringUTF(name));
  const Local service(env, env->CallObjectMethod(activity.get(), getSystemService, serviceName.get()));
  if (Threw(env) || !service) return nullptr;
  return env->NewGlobalRef(service.get());
}

}  // namespace platform::jni
