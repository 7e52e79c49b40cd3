// Android opens a link with a view intent started from the activity: the browser, or the store
// app for a store link. A device with nothing to open it (ActivityNotFoundException) gives false.

#include "platform/device/Links.h"

#include "platform/android/Jni.h"

namespace platform {

bool Links::OpenOnDevice(const std::string& url) {
  JNIEnv* env = jni::Env();
  if (!env) return false;
  const jni::Local activity = jni::Activity(env);
  if (!activity) return false;

  const jni::Local uriClass(env, env->FindClass("android/net/Uri"));
  const jmethodID parse = env->GetStaticMethodID(uriClass.AsClass(), "parse", "(Ljava/lang/String;)Landroid/net/Uri;");
  const jni::Local text(env, env->NewStringUTF(url.c_str()));
  const jni::Local uri(env, env->CallStaticObjectMethod(uriClass.AsClass(), parse, text.get()));
  if (jni::Threw(env) || !uri) return false;

  const jni::Local intentClass(env, env->FindClass("android/content/Intent"));
  const jmethodID makeIntent = env->GetMethodID(intentClass.AsClass(), "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V");
  const jni::Local action(env, env->NewStringUTF("android.intent.action.VIEW"));
  const jni::Local intent(env, env->NewObject(intentClass.AsClass(), makeIntent, action.get(), uri.get()));
  if (jni::Threw(env) || !intent) return false;

  const jni::Local activityClass(env, env->GetObjectClass(activity.get()));
  const jmethodID startActivity = env->GetMethodID(activityClass.AsClass(), "startActivity", "(Landroid/content/Intent;)V");
  env->CallVoidMethod(activity.get(), startActivity, intent.get());
  return !jni::Threw(env);
}

}  // namespace platform
