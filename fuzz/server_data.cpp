// The server-data file as it comes over the network: decoded, its backslashes dropped, parsed,
// and its version compared with the installed one.
#include "FuzzFiles.h"
#include "game/services/AWSS3Provider.h"
#include "game/services/MUpdateGame.h"
#include "game/services/ServerData.h"
#include "platform/json/JsonRecord.h"
#include "platform/text/LogExcerpt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzzing::Bytes(data, size);
  if (platform::LogExcerpt(bytes, 80).size() > 80 * 4) __builtin_trap();
  const auto text = TAK::Main::NetworkManager::AWSS3Provider::Unescaped(bytes);
  if (!text) return 0;
  if (const auto record = platform::JsonRecord::FromJson<ServerData>(*text)) {
    TAK::UpdateGame::MUpdateGame::IsNewerVersion("1.0.0", record->version);
    TAK::UpdateGame::MUpdateGame::IsNewerVersion(record->version, "1.0.0");
  }
  // The text itself as a version, both ways round.
  TAK::UpdateGame::MUpdateGame::IsNewerVersion("1.2.3", *text);
  TAK::UpdateGame::MUpdateGame::IsNewerVersion(*text, "1.2.3");
  return 0;
}
