// Costs of the platform services that the game pays on its main thread: a record to and from
// JSON text, a preference-store flush, and the signing of one storage read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/json/JsonRecord.h"
#include "game/player/PlayerState.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/SigV4Signer.h"

namespace bench {

// The game's own progress record.
using PlayerState = ::Player::PlayerState;

void BM_RecordToJson(benchmark::State& state) {
  const PlayerState record{42, 12345, 3, true};
  for (auto _ : state) benchmark::DoNotOptimize(platform::JsonRecord::ToJson(record));
}
BENCHMARK(BM_RecordToJson);

void BM_RecordFromJson(benchmark::State& state) {
  const std::string text = R"({"Level":42,"Currency":12345,"Keys":3,"TutorialStart":true})";
  for (auto _ : state) benchmark::DoNotOptimize(platform::JsonRecord::FromJson<PlayerState>(text));
}
BENCHMARK(BM_RecordFromJson);

// One hub save: four records changed, one transaction (with the file system's sync).
void BM_PreferenceFlushOfFourRecords(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "skyswing-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    platform::PreferenceStore store(std::filesystem::path(dir) / platform::PreferenceStore::kFileName);
    int i = 0;
    for (auto _ : state) {
      const std::string value = R"({"Level":)" + std::to_string(++i) + R"(,"Currency":0,"Keys":0,"TutorialStart":false})";
      for (const char* key : {"player", "version", "gdpr", "rateus"}) store.SetString(key, value);
      benchmark::DoNotOptimize(store.Flush());
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceFlushOfFourRecords)->Unit(benchmark::kMicrosecond);

void BM_SignStorageGet(benchmark::State& state) {
  const platform::SigV4Request request{"GET", "skyswing-config.s3.eu-central-1.amazonaws.com", "/live/server.json",
                                       "eu-central-1", "s3", platform::SigV4Signer::kEmptyPayloadHash, "20261223T100000Z"};
  const platform::StorageCredentials credentials{"ASIAEXAMPLEKEYID0001", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY",
                                                 "IQoJb3JpZ2luX2VjEXAMPLEsessionTOKEN", 0};
  for (auto _ : state) benchmark::DoNotOptimize(platform::SigV4Signer::Sign(request, credentials));
}
BENCHMARK(BM_SignStorageGet);

}  // namespace bench
