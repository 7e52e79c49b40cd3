/*
 * Ties return reminders to the hub's focus events: a loss turns the settings' entries into
 * scheduled notifications, a regain withdraws them. Start must find a settings asset first;
 * without one it subscribes to nothing and leaves the service pointer null, which the other
 * methods test. A flag shared by the two handlers limits scheduling to one round per absence.
 */
#include "game/services/LocalNotificationsManager.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/GameCore.h"
#include "game/services/LocalNotificationsSettings.h"
#include "platform/notifications/LocalNotifications.h"

namespace TAK::Main::LocalNotifications {

void LocalNotificationsManager::Start() {
  if (!LocalNotificationsSettings::Instance()) return;
  if (auto* hub = GetComponent<Core::GameCore>()) {
    hub->OnFocusLost.Add(this, &LocalNotificationsManager::OnFocusLost);
    hub->OnFocusRecieve.Add(this, &LocalNotificationsManager::OnFocusRecieve);
    hub_ = hub;
  }
  _gameNotificationsManager = &engine::Runtime::GetSystem<platform::LocalNotifications>();
  // Needs the service pointer set just above, as it returns early while that is null.
  InitializeNotifications();
  // Reminders of the last run would otherwise wait for the first focus regain to be withdrawn.
  Withdraw();
}

void LocalNotificationsManager::OnDestroy() {
  if (hub_) {
    hub_->OnFocusLost.Remove(this, &LocalNotificationsManager::OnFocusLost);
    hub_->OnFocusRecieve.Remove(this, &LocalNotificationsManager::OnFocusRecieve);
  }
}

void LocalNotificationsManager::InitializeNotifications() {
  const LocalNotificationsSettings* settings = LocalNotificationsSettings::Instance();
  if (!settings || !_gameNotificationsManager) return;
  _gameNotificationsManager->Initialize({settings->ChannelID(), settings->ChannelName(), settings->ChannelDescription()});
}

void LocalNotificationsManager::CreateNotification(const std::string&, const std::string&, std::time_t time) {
  if (!_gameNotificationsManager) return;
  platform::LocalNotification notification;
  notification.title = engine::Application::ProductName();
  notification.body = kBody;
  notification.deliveryTime = static_cast<std::int64_t>(time);
  notification.smallIcon = kSmallIcon;
  notification.largeIcon = kLargeIcon;
  _gameNotificationsManager->Schedule(notification);
}

void LocalNotificationsManager::OnFocusLost() {
  const LocalNotificationsSettings* settings = LocalNotificationsSettings::Instance();
  if (!settings || scheduledSinceRegain_) return;
  scheduledSinceRegain_ = true;
  // One reading serves all entries, so their times share the same starting point.
  const std::int64_t now = static_cast<std::int64_t>(clock ? clock() : std::time(nullptr));
  for (const Notification& entry : settings->Notifications()) {
    // Delivery times are multiples of the delay, in seconds: Delay 3600 with Repeat 2 gives now +
    // 3600, + 7200 and + 10800, and Repeat 0 gives just the first. Widening before the + 1 keeps a
    // very large Repeat from overflowing an int.
    for (std::int64_t j = 1; j <= static_cast<std::int64_t>(entry.Repeat) + 1; ++j) {
      std::int64_t offset = 0;
      std::int64_t at = 0;
      // A delay so large that the time cannot be told is no reminder.
      if (__builtin_mul_overflow(entry.Delay, j, &offset) || __builtin_add_overflow(now, offset, &at)) continue;
      const auto t = static_cast<std::time_t>(at);
      // A time outside the allowed hours is dropped, not moved; the entry's later repeats are
      // still tried.
      if (settings->IsForbidden(t)) continue;
      CreateNotification(entry.titleID, entry.descriptionID, t);
    }
  }
}

void LocalNotificationsManager::OnFocusRecieve() {
  scheduledSinceRegain_ = false;
  Withdraw();
}

void LocalNotificationsManager::Withdraw() {
  if (!_gameNotificationsManager) return;
  // Pending ones go first: a reminder that comes due between the two calls is then still caught by
  // the dismissal.
  _gameNotificationsManager->CancelAll();
  _gameNotificationsManager->DismissAll();
}

}  // namespace TAK::Main::LocalNotifications
