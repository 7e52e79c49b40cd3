/*
 * Gives a test a started engine with its own data folder, and helpers that seed stored records
 * before the game starts and read back what it left. Set-up runs in a fixed order: engine, data
 * path, saving, content. Lookups go by object path and answer a miss with null, a note or false,
 * so a test can report it rather than crash.
 */
#include "tests/game/support/GameFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/ContentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Stepping.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveDB.h"
#include "platform/events/AnalyticsClient.h"

namespace game_testing {

void GameFixture::SetUp() {
  testing_support::EngineFixture::SetUp();
  // Closed before the data path moves, so that a store opened on another folder is not carried
  // into this test.
  platform::PreferenceStore::CloseShared();
  engine::Application::SetPersistentDataPath(data_.Path().string());
  TAK::Main::Save::SaveDB::SetSaveEnabled(true);  // as at the start of a process
  // Tests may register their own templates; every test starts from the game's.
  content::RegisterAll();
}

void GameFixture::TearDown() {
  testing_support::EngineFixture::TearDown();
  // The folder is a member of the fixture, so it still exists while the store closes here.
  platform::PreferenceStore::CloseShared();
}

void GameFixture::Stored(const std::string& key, const std::string& json) {
  platform::PreferenceStore& store = platform::PreferenceStore::Shared();
  store.SetString(key, json);
  store.Flush();
}

std::vector<std::string> GameFixture::AnalyticsEvents() const {
  std::vector<std::string> out;
  // With no file yet the stream fails to open, the loop does not run and the result is empty.
  std::ifstream in(data_.Path() / platform::AnalyticsClient::kFileName);
  for (std::string line; std::getline(in, line);) {
    // One JSON object per line: status "Start" with progression "Level 1" becomes "Start:Level 1".
    // A malformed line or a missing field throws and so fails the test.
    const auto event = nlohmann::json::parse(line);
    out.push_back(event.at("status").get<std::string>() + ":" + event.at("progression").get<std::string>());
  }
  return out;
}

engine::Text* GameFixture::Label(const std::string& path) {
  engine::GameObject* object = engine::testkit::FindByPath(path);
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

std::string GameFixture::TextAt(const std::string& path) {
  const engine::Text* label = Label(path);
  return label ? label->text() : "<no label at " + path + ">";
}

bool GameFixture::PressButton(const std::string& path) {
  engine::GameObject* object = engine::testkit::FindByPath(path);
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  return button && button->Press();
}

}  // namespace game_testing
