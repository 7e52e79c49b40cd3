// The desktop shows reminders through its notification service (org.freedesktop.Notifications).

#include "platform/device/NotificationDevice.h"

#include "platform/notifications/DesktopNotificationPresenter.h"

namespace platform {

std::shared_ptr<NotificationPresenter> DeviceNotificationPresenter() {
  return std::make_shared<DesktopNotificationPresenter>();
}

}  // namespace platform
