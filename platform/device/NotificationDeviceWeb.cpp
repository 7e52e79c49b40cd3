// The browser shows reminders as its own notifications (the Notification API), once the player has
// allowed them: the first reminder asks, and shows when the answer is yes. A page can only show
// them while it is open, so reminders due while the game is closed appear when it is opened again.
// Without the API, or with notifications refused, a reminder is dropped quietly.

#include "platform/device/NotificationDevice.h"

extern "C" int skyswing_notification_show(unsigned id, const char* title, const char* body, const char* tag);
extern "C" void skyswing_notification_close(unsigned id);

namespace platform {
namespace {

class BrowserNotificationPresenter : public NotificationPresenter {
 public:
  std::optional<std::uint32_t> Show(const LocalNotification& notification, const NotificationChannel& channel) override {
    const std::uint32_t id = ++last_;
    if (!skyswing_notification_show(id, notification.title.c_str(), notification.body.c_str(), channel.id.c_str()))
      return std::nullopt;
    return id;
  }

  void Close(std::uint32_t id) override { skyswing_notification_close(id); }

 private:
  std::uint32_t last_ = 0;  // the worker thread's
};

}  // namespace

std::shared_ptr<NotificationPresenter> DeviceNotificationPresenter() {
  return std::make_shared<BrowserNotificationPresenter>();
}

}  // namespace platform
