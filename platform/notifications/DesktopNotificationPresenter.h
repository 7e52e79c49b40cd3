#pragma once

#include <string>

#include "platform/notifications/NotificationPresenter.h"

namespace platform {

// Shows reminders through the desktop's notification service (org.freedesktop.Notifications on
// the session bus), by running `gdbus call` with an argument vector, never through a shell.
// When no service answers (no bus, no notification daemon, no gdbus) the reminder is dropped
// quietly.
class DesktopNotificationPresenter : public NotificationPresenter {
 public:
  // `program`: the gdbus executable, looked up on PATH unless it holds a '/'.
  explicit DesktopNotificationPresenter(std::string program = "gdbus");

  std::optional<std::uint32_t> Show(const LocalNotification& notification, const NotificationChannel& channel) override;
  void Close(std::uint32_t id) override;

  // A string as GVariant text: quoted, with quotes, backslashes and control characters escaped.
  static std::string GVariantString(const std::string& text);

 private:
  std::string program_;
};

}  // namespace platform
