#include "tests/game/support/GameFixture.h"

#include "content/ContentRegistry.h"
#include "game/core/SaveDB.h"

namespace game_testing {

void GameFixture::SetUp() {
  testing_support::EngineFixture::SetUp();
  platform::PreferenceStore::CloseShared();
  engine::Application::SetPersistentDataPath(data_.Path().string());
  TAK::Main::Save::SaveDB::SetSaveEnabled(true);  // as at the start of a process
  // Tests may register their own templates; every test starts from the game's.
  content::RegisterAll();
}

void GameFixture::TearDown() {
  testing_support::EngineFixture::TearDown();
  platform::PreferenceStore::CloseShared();
}

}  // namespace game_testing
