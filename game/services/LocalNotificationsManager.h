#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace platform {
class LocalNotifications;
}
namespace TAK::Main::Core {
class GameCore;
}

namespace TAK::Main::LocalNotifications {

// Return reminders: a focus loss (going to the background, or quitting through the hub's
// ExitGame) schedules the entries of LocalNotificationsSettings, leaving out those outside the
// allowed hours; a focus regain withdraws the pending ones and removes the shown ones. Lives on
// the hub's object for the whole process; without a settings asset it does nothing at all.
class LocalNotificationsManager : public engine::Behaviour {
 public:
  static constexpr const char* kBody = "It's time to conquer skyscrapers again!";
  static constexpr const char* kSmallIcon = "icon_small";
  static constexpr const char* kLargeIcon = "icon_large";

  // The device's local clock, read once per focus loss; tests set their own.
  std::function<std::time_t()> clock = [] { return std::time(nullptr); };

  // Joins the hub's focus events, starts the notification service with the one channel, and
  // withdraws whatever an earlier run left behind.
  void Start() override;
  void OnDestroy() override;

  void InitializeNotifications();
  // One reminder at `time` with the game's title and body; the text keys do not change it.
  void CreateNotification(const std::string& titleID, const std::string& descriptionID, std::time_t time);

  // Schedules the reminders, once per stay in the background: a second loss without a regain in
  // between (quitting from the background) schedules nothing more.
  void OnFocusLost();
  // Cancels every pending reminder, then dismisses every shown one.
  void OnFocusRecieve();

 private:
  void Withdraw();

  platform::LocalNotifications* _gameNotificationsManager = nullptr;
  engine::Ref<Core::GameCore> hub_;
  bool scheduledSinceRegain_ = false;
};

}  // namespace TAK::Main::LocalNotifications
