#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "game/core/TAKScriptableObject.h"
#include "game/services/Notification.h"
#include "platform/json/JsonRecord.h"

namespace TAK::Main::LocalNotifications {

// The reminders' channel, their allowed hours and the entries, from the settings asset
// "LocalNotificationsSettings".
class LocalNotificationsSettings : public Common::TAKScriptableObject {
 public:
  static constexpr const char* kResourcePath = "LocalNotificationsSettings";

  // The asset, loaded on first use and kept for the engine's life; nullptr while the build has
  // none (or it cannot be read, which is logged).
  static const LocalNotificationsSettings* Instance();

  const std::string& ChannelID() const { return channelID; }
  const std::string& ChannelName() const { return channelName; }
  const std::string& ChannelDescription() const { return channelDescription; }
  bool TimeLimitEnable() const { return timeLimitEnable; }
  int TimeLimitStart() const { return timeLimitStart; }
  int TimeLimitEnd() const { return timeLimitEnd; }
  const std::vector<Notification>& Notifications() const { return notifications; }

  // With the limit on: whether the local hour of `notificationTime` lies outside
  // [timeLimitStart, timeLimitEnd). A start at or after the end allows no hour at all.
  bool IsForbidden(std::time_t notificationTime) const;

 private:
  template <class Visitor>
  friend void SkyswingVisitRecordFields(LocalNotificationsSettings& record, Visitor&& visit);
  template <class Visitor>
  friend void SkyswingVisitRecordFields(const LocalNotificationsSettings& record, Visitor&& visit);

  std::string channelID;
  std::string channelName;
  std::string channelDescription;
  bool timeLimitEnable = false;
  int timeLimitStart = 0;
  int timeLimitEnd = 24;
  std::vector<Notification> notifications;
};
SKYSWING_RECORD(LocalNotificationsSettings, channelID, channelName, channelDescription, timeLimitEnable,
                timeLimitStart, timeLimitEnd, notifications)

}  // namespace TAK::Main::LocalNotifications
