#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scenes/LevelClimber.h"
#include "content/scenes/LevelSceneParts.h"
#include "content/scenes/ScreenCanvas.h"
#include "content/templates/GrabPointTemplate.h"
#include "content/templates/LevelHud.h"
#include "content/templates/WindowSetTemplate.h"
#include "content/world/Course.h"
#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/boot/WindowLoader.h"
#include "game/core/Game.h"
#include "game/core/GameCore.h"
#include "game/level_ui/LevelPanel.h"
#include "game/level_ui/TutorialVisuals.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/services/IRateUs.h"
#include "platform/events/AnalyticsClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/support/HubFixture.h"

namespace player_testing {

// The hub with its state components, and level scenes made of the frame's canvas and windows, the
// HUD, result windows and level panel, the climber at `start` and grab points at `grabPoints`.
class ClimberLevelFixture : public game_testing::HubFixture {
 protected:
  engine::Vector3 start{0.0f, 20.0f, 0.0f};
  std::vector<engine::Vector3> grabPoints;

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

  static std::string Record(int level, int currency, int keys, bool tutorialDone) {
    return nlohmann::ordered_json{{"Level", level}, {"Currency", currency}, {"Keys", keys}, {"TutorialStart", tutorialDone}}
        .dump();
  }
  // The stored progress, the hub with its components, and the level scene loaded; the panel and
  // the climber start with the next frame. The rate-us component has been asked once already
  // (the first question of a run always withholds the prompt), unless `firstAsk`.
  Varko::Player::PlayerCore& Open(const std::string& record, const std::string& scene, bool firstAsk = false) {
    platform::PreferenceStore::Shared().SetString("player", record);
    StartHub().LoadComponents();
    if (!firstAsk) TAK::Main::Core::GameCore::RateUs()->IsRate();
    ListenToLoader();
    engine::SceneManager::LoadScene(scene);
    panel = engine::FindObjectOfType<Varko::UI::Panels::LevelPanel>();
    core = engine::FindObjectOfType<Varko::Player::PlayerCore>();
    EXPECT_NE(panel, nullptr);
    EXPECT_NE(core, nullptr);
    hook = core->hook.Get();
    body = core->ownRigidbody.Get();
    return *core;
  }

  void Press() {
    input.Press({270.0f, 480.0f});
    Frames(1);
  }
  void Release() {
    input.Release();
    Frames(1);
  }
  // Whole frames until `seconds` of unscaled time have passed.
  void RealSeconds(float seconds) {
    const float end = engine::Time::UnscaledNow() + seconds;
    while (engine::Time::UnscaledNow() < end - 1e-5f) Frames(1);
  }

  // The tip box: its text while it is shown, "" while hidden.
  std::string Tip() const {
    const Varko::UI::TutorialVisuals& box = *panel->tutorial;
    return box.ownAnim->GetBool(Varko::UI::TutorialVisuals::kAppear) ? box.ownTutorial->text() : "";
  }
  // The analytics events so far, as "status:progression".
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    std::ifstream in(data_.Path() / platform::AnalyticsClient::kFileName);
    for (std::string line; std::getline(in, line);) {
      const auto event = nlohmann::json::parse(line);
      out.push_back(event.at("status").get<std::string>() + ":" + event.at("progression").get<std::string>());
    }
    return out;
  }
  ::Player::IPlayer& Progress() { return *TAK::Game::Player(); }

  Varko::UI::Panels::LevelPanel* panel = nullptr;
  Varko::Player::PlayerCore* core = nullptr;
  Varko::Player::PlayerHook* hook = nullptr;
  engine::Rigidbody* body = nullptr;

 private:
  void BuildLevel() {
    content::LevelSceneParts parts;
    parts.canvas = content::CreateScreenCanvas("Canvas");
    parts.windowLoader = engine::Instantiate(engine::Resources::LoadTemplate(content::kWindowSetTemplatePath),
                                             &parts.canvas->transform())
                             ->GetComponent<TAK::WindowLoader>();
    for (const engine::Vector3& at : grabPoints) {
      engine::Instantiate(engine::Resources::LoadTemplate(content::kGrabPointTemplate), at, engine::Quaternion::identity());
    }
    content::BuildLevelFlow(parts);
    auto course = std::make_shared<content::Course>();
    course->start = {start.z, start.y};
    parts.course = course;
    content::BuildLevelClimber(parts);
    parts.windowLoader->transform().SetAsLastSibling();
  }
};

}  // namespace player_testing
