#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonRecord.h"

namespace TAK::Main::LocalNotifications {

// One reminder entry of the settings: `Repeat` + 1 reminders, `Delay` seconds apart, the first
// `Delay` seconds after the focus loss. The text fields are carried for a text table; the posted
// reminders carry the game's own title and body.
struct Notification {
  std::string titleID;
  std::string descriptionID;
  int RandomValue = 0;
  bool ChangeCycle = false;
  std::int64_t Delay = 0;  // seconds
  int Repeat = 0;
};
SKYSWING_RECORD(Notification, titleID, descriptionID, RandomValue, ChangeCycle, Delay, Repeat)

}  // namespace TAK::Main::LocalNotifications
