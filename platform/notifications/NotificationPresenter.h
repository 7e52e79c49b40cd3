#pragma once

#include <cstdint>
#include <optional>

#include "platform/notifications/LocalNotification.h"

namespace platform {

// The step that puts a due reminder on the screen and takes it off again; the desktop's comes
// from DesktopNotificationPresenter, tests give their own. Called on the notification worker
// thread; may block.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  // The shown notification's id, or nothing when no notification service answered.
  virtual std::optional<std::uint32_t> Show(const LocalNotification& notification, const NotificationChannel& channel) = 0;
  virtual void Close(std::uint32_t id) = 0;
};

}  // namespace platform
