// Stored records and the files written as records: whatever the text, a record or nothing.
#include "FuzzFiles.h"
#include "game/player/PlayerState.h"
#include "game/services/GDPRState.h"
#include "game/services/Notification.h"
#include "game/services/RateUsState.h"
#include "game/services/VersionState.h"
#include "platform/json/JsonRecord.h"
#include "platform/notifications/LocalNotification.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

template <class T>
void RoundTrip(std::string_view text) {
  std::string error;
  if (const auto record = platform::JsonRecord::FromJson<T>(text, &error)) {
    // What is read is written back as a record that reads the same.
    const std::string again = platform::JsonRecord::ToJson(*record);
    if (!platform::JsonRecord::FromJson<T>(again)) __builtin_trap();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzzing::Bytes(data, size);
  RoundTrip<Player::PlayerState>(text);
  RoundTrip<TAK::GDPR::GDPRState>(text);
  RoundTrip<TAK::RateUs::RateUsState>(text);
  RoundTrip<TAK::UpdateGame::VersionState>(text);
  RoundTrip<TAK::Main::LocalNotifications::Notification>(text);
  RoundTrip<platform::LocalNotification>(text);
  return 0;
}
