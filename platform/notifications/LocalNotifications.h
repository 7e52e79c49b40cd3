#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "platform/notifications/LocalNotification.h"
#include "platform/notifications/NotificationPresenter.h"
#include "platform/threading/WorkQueue.h"

namespace platform {

// The local-notification service: one channel, schedule, cancel all, dismiss all. The desktop
// has no scheduler of its own, so the pending reminders live in notifications.json in the data
// folder (rewritten atomically on every change), and while the game runs the service shows those
// that fall due, checked at the start of every frame. Reminders that fell due while the game was
// not running are dropped when the file is read. Showing and dismissing run on a worker thread,
// so a slow notification service never stalls a frame. Main thread only; reach it through
// engine::Runtime::GetSystem<LocalNotifications>().
class LocalNotifications : public engine::EngineSystem {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // The data folder's file and the desktop's notification service.
  LocalNotifications();
  LocalNotifications(std::filesystem::path file, std::shared_ptr<NotificationPresenter> presenter);
  // Waits for the presenter call under way; queued ones are dropped.
  ~LocalNotifications() override;

  // Must come first: reminders scheduled before there is a channel are refused with a warning.
  void Initialize(NotificationChannel channel);
  bool IsInitialized() const { return initialized_; }

  void Schedule(const LocalNotification& notification);
  // Withdraws every reminder that has not been shown yet.
  void CancelAll();
  // Removes every shown reminder from the desktop.
  void DismissAll();

  const std::vector<LocalNotification>& Pending() const { return pending_; }

  // Hands the reminders due at `now` to the presenter and forgets them.
  void DeliverDue(std::time_t now);
  void OnInput() override;

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::shared_ptr<NotificationPresenter> presenter_;
  // Until Initialize: the channel the file names, for reminders left from an earlier run.
  NotificationChannel channel_;
  bool initialized_ = false;
  std::vector<LocalNotification> pending_;

  std::vector<std::uint32_t> shown_;  // worker thread only
  WorkQueue worker_;  // shows and dismisses
};

}  // namespace platform
