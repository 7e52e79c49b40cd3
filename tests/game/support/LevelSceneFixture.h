#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/scenes/LevelSceneParts.h"
#include "content/scenes/ScreenCanvas.h"
#include "content/templates/LevelHud.h"
#include "content/templates/WindowSetTemplate.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "game/boot/WindowLoader.h"
#include "game/core/Game.h"
#include "game/player/IPlayer.h"
#include "game/core/GameCore.h"
#include "game/level_ui/LevelPanel.h"
#include "game/services/IRateUs.h"
#include "platform/events/AnalyticsClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/support/HubFixture.h"

namespace game_testing {

// The hub with its state components, and each "Level N" the level scene's frame (its screen canvas
// with the window set) with the HUD, result windows and level panel; a fixture adds its own pieces
// to every such scene in AddToLevel.
class LevelSceneFixture : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    platform::AnalyticsClient::Initialize();
    for (int n = 1; n <= Varko::UI::Panels::LevelPanel::kActiveLevels; ++n) {
      engine::SceneManager::RegisterScene("Level " + std::to_string(n), [this] { BuildLevel(); });
    }
  }
  void TearDown() override {
    platform::AnalyticsClient::Reset();
    HubFixture::TearDown();
  }

  // Called while a level scene is built, once the level flow stands and before the window set is
  // brought to the front.
  virtual void AddToLevel(content::LevelSceneParts&) {}

  // The player's stored progress record.
  static std::string Record(int level, int currency, int keys, bool tutorialDone) {
    return nlohmann::ordered_json{{"Level", level}, {"Currency", currency}, {"Keys", keys}, {"TutorialStart", tutorialDone}}
        .dump();
  }
  // The stored progress, the hub up with its components loaded, and the level scene open; its
  // panel (given back) starts with the next frame. The rate-us component has been asked once
  // already (the first question of a run always withholds the prompt), unless `firstAsk`.
  Varko::UI::Panels::LevelPanel* OpenLevel(const std::string& record, const std::string& scene, bool firstAsk) {
    platform::PreferenceStore::Shared().SetString("player", record);
    StartHub().LoadComponents();
    if (!firstAsk) TAK::Main::Core::GameCore::RateUs()->IsRate();
    ListenToLoader();
    engine::SceneManager::LoadScene(scene);
    auto* panel = engine::FindObjectOfType<Varko::UI::Panels::LevelPanel>();
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  ::Player::IPlayer& Progress() { return *TAK::Game::Player(); }

 private:
  void BuildLevel() {
    content::LevelSceneParts parts;
    parts.canvas = content::CreateScreenCanvas("Canvas");
    parts.windowLoader = engine::Instantiate(engine::Resources::LoadTemplate(content::kWindowSetTemplatePath),
                                             &parts.canvas->transform())
                             ->GetComponent<TAK::WindowLoader>();
    content::BuildLevelFlow(parts);
    AddToLevel(parts);
    parts.windowLoader->transform().SetAsLastSibling();
  }
};

}  // namespace game_testing
