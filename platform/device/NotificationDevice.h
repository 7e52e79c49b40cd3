#pragma once

#include <memory>

#include "platform/notifications/NotificationPresenter.h"

namespace platform {

// What puts a due reminder on this device's screen. Chosen at build time:
// NotificationDeviceDesktop.cpp (the desktop's notification service over D-Bus) or
// NotificationDeviceAndroid.cpp (the activity's notification manager).
std::shared_ptr<NotificationPresenter> DeviceNotificationPresenter();

}  // namespace platform
