// Settings assets read from the resource overlay, then as the records the game holds them in.
#include "FuzzFiles.h"
#include "engine/core/Resources.h"
#include "game/services/GlobalSettings.h"
#include "game/services/LocalNotificationsSettings.h"
#include "platform/json/JsonRecord.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteFile("Fuzz.json", fuzzing::Bytes(data, size));
  const auto json = engine::Resources::LoadSettings("Fuzz");
  if (!json) return 0;
  platform::JsonRecord::FromValue<TAK::Main::Config::GlobalSettings>(*json);
  platform::JsonRecord::FromValue<TAK::Main::LocalNotifications::LocalNotificationsSettings>(*json);
  engine::JsonFloat(*json);
  return 0;
}
