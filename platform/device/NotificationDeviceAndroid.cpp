// Android posts reminders through the activity's notification manager, in the one channel (made
// on first use), with the reminder's small icon by its drawable name, else the game's own icon.
// Ids count up from 1 for the process. Called on the notification worker thread: SDL's glue
// attaches it to the Java VM.

#include "platform/device/NotificationDevice.h"

#include <atomic>
#include <string>

#include "platform/android/Jni.h"

namespace platform {
namespace {

// Posts each reminder in one pass: Show fetches the notification manager, makes sure the channel
// exists, fills a builder through Set, with the icon chosen by Icon, then builds and posts. A step
// that fails ends Show with an empty result, except the icon lookup, which falls back. The id Show
// returns is what Close takes to remove the same reminder. The manager reference is kept between
// calls, while the other Java references are Locals freed on return.
class AndroidNotificationPresenter final : public NotificationPresenter {
 public:
  std::optional<std::uint32_t> Show(const LocalNotification& notification, const NotificationChannel& channel) override {
    JNIEnv* env = jni::Env();
    if (!env) return std::nullopt;
    const jni::Local activity = jni::Activity(env);
    const jobject manager = Manager(env);
    // The checks run left to right, so MakeChannel gets a manager that is not null. The channel
    // comes before the post because Android 8 and later do not show a notification whose channel
    // does not exist.
    if (!activity || !manager || !MakeChannel(env, manager, channel)) return std::nullopt;

    const jni::Local builderClass(env, env->FindClass("android/app/Notification$Builder"));
    const jmethodID makeBuilder =
        env->GetMethodID(builderClass.AsClass(), "<init>", "(Landroid/content/Context;Ljava/lang/String;)V");
    const jni::Local channelId(env, env->NewStringUTF(channel.id.c_str()));
    const jni::Local builder(env, env->NewObject(builderClass.AsClass(), makeBuilder, activity.get(), channelId.get()));
    // Threw stands first so that it clears the exception even when the object is null as well;
    // swapped, the null test would skip it and leave the exception pending.
    if (jni::Threw(env) || !builder) return std::nullopt;
    const char* kTextSetter = "(Ljava/lang/CharSequence;)Landroid/app/Notification$Builder;";
    const jni::Local title(env, env->NewStringUTF(notification.title.c_str()));
    const jni::Local body(env, env->NewStringUTF(notification.body.c_str()));
    const jint icon = Icon(env, activity.get(), notification.smallIcon);
    const jclass type = builderClass.AsClass();
    // Each method id is looked up only once the setter before it has succeeded, because || stops
    // at the first failure; an exception from a failed lookup is then cleared inside Set.
    if (!Set(env, builder.get(), env->GetMethodID(type, "setContentTitle", kTextSetter), title.get()) ||
        !Set(env, builder.get(), env->GetMethodID(type, "setContentText", kTextSetter), body.get()) ||
        !Set(env, builder.get(), env->GetMethodID(type, "setSmallIcon", "(I)Landroid/app/Notification$Builder;"), icon) ||
        !Set(env, builder.get(), env->GetMethodID(type, "setAutoCancel", "(Z)Landroid/app/Notification$Builder;"), JNI_TRUE)) {
      return std::nullopt;
    }
    const jmethodID build = env->GetMethodID(builderClass.AsClass(), "build", "()Landroid/app/Notification;");
    const jni::Local built(env, env->CallObjectMethod(builder.get(), build));
    if (jni::Threw(env) || !built) return std::nullopt;

    // Taken only once the notification is built, so earlier failures use up no number. If notify
    // then throws, the number is skipped: after 1 and a failed 2, the next reminder is 3.
    const std::uint32_t id = nextId_++;
    const jni::Local managerClass(env, env->GetObjectClass(manager));
    const jmethodID notify = env->GetMethodID(managerClass.AsClass(), "notify", "(ILandroid/app/Notification;)V");
    env->CallVoidMethod(manager, notify, static_cast<jint>(id), built.get());
    if (jni::Threw(env)) return std::nullopt;
    return id;
  }

  void Close(std::uint32_t id) override {
    JNIEnv* env = jni::Env();
    const jobject manager = env ? Manager(env) : nullptr;
    if (!manager) return;
    const jni::Local managerClass(env, env->GetObjectClass(manager));
    const jmethodID cancel = env->GetMethodID(managerClass.AsClass(), "cancel", "(I)V");
    env->CallVoidMethod(manager, cancel, static_cast<jint>(id));
    // Nothing is reported to the caller, but an exception must still be cleared before this
    // thread's next JNI call.
    jni::Threw(env);
  }

 private:
  jobject Manager(JNIEnv* env) {
    // A failed lookup leaves manager_ null, so the next Show or Close tries again.
    if (!manager_) manager_ = jni::NewSystemService(env, "notification");
    return manager_;
  }

  // Calls a builder's setter; what it returns is the same builder, so that reference goes at once.
  // False when the setter is missing or threw.
  template <class... Args>
  static bool Set(JNIEnv* env, jobject builder, jmethodID setter, Args... args) {
    // The caller's GetMethodID ran before this body, so a missing method shows up here as a
    // pending exception, which has to be cleared before CallObjectMethod.
    if (jni::Threw(env) || !setter) return false;
    // The arguments go into a C variadic call unconverted, so each must already have the JNI type
    // the setter's signature names: a jobject from get(), not a Local.
    const jni::Local same(env, env->CallObjectMethod(builder, setter, args...));
    return !jni::Threw(env);
  }

  static bool MakeChannel(JNIEnv* env, jobject manager, const NotificationChannel& channel) {
    const jni::Local channelClass(env, env->FindClass("android/app/NotificationChannel"));
    const jmethodID makeChannel =
        env->GetMethodID(channelClass.AsClass(), "<init>", "(Ljava/lang/String;Ljava/lang/CharSequence;I)V");
    const jni::Local id(env, env->NewStringUTF(channel.id.c_str()));
    const jni::Local name(env, env->NewStringUTF(channel.name.c_str()));
    constexpr jint kImportanceDefault = 3;  // NotificationManager.IMPORTANCE_DEFAULT
    const jni::Local made(env, env->NewObject(channelClass.AsClass(), makeChannel, id.get(), name.get(), kImportanceDefault));
    if (jni::Threw(env) || !made) return false;
    const jmethodID setDescription = env->GetMethodID(channelClass.AsClass(), "setDescription", "(Ljava/lang/String;)V");
    const jni::Local description(env, env->NewStringUTF(channel.description.c_str()));
    env->CallVoidMethod(made.get(), setDescription, description.get());
    const jni::Local managerClass(env, env->GetObjectClass(manager));
    const jmethodID create =
        env->GetMethodID(managerClass.AsClass(), "createNotificationChannel", "(Landroid/app/NotificationChannel;)V");
    env->CallVoidMethod(manager, create, made.get());  // making it again changes nothing
    return !jni::Threw(env);
  }

  // The drawable of that name in the game's package, else the game's own icon.
  static jint Icon(JNIEnv* env, jobject activity, const std::string& drawable) {
    // There are three outcomes: the named drawable, the application's icon, or 0, which is no
    // resource id, when even the application info cannot be read.
    const jni::Local activityClass(env, env->GetObjectClass(activity));
    const jmethodID getInfo = env->GetMethodID(activityClass.AsClass(), "getApplicationInfo", "()Landroid/content/pm/ApplicationInfo;");
    const jni::Local info(env, env->CallObjectMethod(activity, getInfo));
    if (jni::Threw(env) || !info) return 0;
    const jni::Local infoClass(env, env->GetObjectClass(info.get()));
    const jfieldID iconField = env->GetFieldID(infoClass.AsClass(), "icon", "I");
    if (jni::Threw(env) || !iconField) return 0;
    const jint appIcon = env->GetIntField(info.get(), iconField);
    if (drawable.empty()) return appIcon;
    const jmethodID getResources = env->GetMethodID(activityClass.AsClass(), "getResources", "()Landroid/content/res/Resources;");
    const jmethodID getPackageName = env->GetMethodID(activityClass.AsClass(), "getPackageName", "()Ljava/lang/String;");
    const jni::Local resources(env, env->CallObjectMethod(activity, getResources));
    const jni::Local package(env, env->CallObjectMethod(activity, getPackageName));
    if (jni::Threw(env) || !resources || !package) return appIcon;
    const jni::Local resourcesClass(env, env->GetObjectClass(resources.get()));
    const jmethodID getIdentifier = env->GetMethodID(resourcesClass.AsClass(), "getIdentifier",
                                                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I");
    const jni::Local name(env, env->NewStringUTF(drawable.c_str()));
    const jni::Local type(env, env->NewStringUTF("drawable"));
    const jint found = env->CallIntMethod(resources.get(), getIdentifier, name.get(), type.get(), package.get());
    if (jni::Threw(env)) return appIcon;
    // getIdentifier answers 0 for an unknown name instead of throwing, so that case needs its own
    // test besides Threw.
    return found != 0 ? found : appIcon;
  }

  jobject manager_ = nullptr;  // global reference, kept for the process
  std::atomic<std::uint32_t> nextId_{1};
};

}  // namespace

std::shared_ptr<NotificationPresenter> DeviceNotificationPresenter() {
  // Each call returns a new presenter with its own id counter and manager reference, so ids are
  // unique only within one presenter.
  return std::make_shared<AndroidNotificationPresenter>();
}

}  // namespace platform
