#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonRecord.h"

namespace platform {

// One reminder: what it says and when it is due (seconds since the epoch).
struct LocalNotification {
  std::string title;
  std::string body;
  std::int64_t deliveryTime = 0;
  std::string smallIcon;
  std::string largeIcon;
};
SKYSWING_RECORD(LocalNotification, title, body, deliveryTime, smallIcon, largeIcon)

// The one channel that every reminder is posted in.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};
SKYSWING_RECORD(NotificationChannel, id, name, description)

}  // namespace platform
