/*
 * Provides the reminder settings, cached after the first successful load, and judges whether a
 * delivery time falls in the allowed local hours.
 */
#include "game/services/LocalNotificationsSettings.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "game/core/EngineScoped.h"

namespace TAK::Main::LocalNotifications {

const LocalNotificationsSettings* LocalNotificationsSettings::Instance() {
  std::shared_ptr<LocalNotificationsSettings>& cached = Common::EngineScoped<LocalNotificationsSettings>::Get();
  if (cached) return cached.get();
  const auto json = engine::Resources::LoadSettings(kResourcePath);
  if (!json) return nullptr;  // no such asset: no reminders
  std::string error;
  auto settings = platform::JsonRecord::FromValue<LocalNotificationsSettings>(*json, &error);
  if (!settings) {
    engine::Debug::LogError(std::string("LocalNotificationsSettings: cannot use \"") + kResourcePath + "\" (" + error +
                            "); no reminders");
    // Nothing is cached on failure, so a later call tries the asset again.
    return nullptr;
  }
  cached = std::make_shared<LocalNotificationsSettings>(std::move(*settings));
  return cached.get();
}

bool LocalNotificationsSettings::IsForbidden(std::time_t notificationTime) const {
  if (!timeLimitEnable) return false;
  std::tm local{};
  if (!localtime_r(&notificationTime, &local)) return true;  // a time the calendar cannot hold
  // The start hour is allowed and the end hour is not: with 9 and 21, 09:00 and 20:59 pass while
  // 08:59 and 21:00 are forbidden. Minutes play no part.
  return local.tm_hour < timeLimitStart || local.tm_hour >= timeLimitEnd;
}

}  // namespace TAK::Main::LocalNotifications
