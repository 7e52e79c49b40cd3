#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/LevelClimber.h"
#include "content/scenes/LevelSceneParts.h"
#include "content/templates/GrabPointTemplate.h"
#include "content/world/Course.h"
#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level_ui/LevelPanel.h"
#include "game/level_ui/TutorialVisuals.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "tests/game/support/LevelSceneFixture.h"

namespace player_testing {

// The level scenes of LevelSceneFixture with the climber at `start` and grab points at `grabPoints`.
class ClimberLevelFixture : public game_testing::LevelSceneFixture {
 protected:
  engine::Vector3 start{0.0f, 20.0f, 0.0f};
  std::vector<engine::Vector3> grabPoints;

  // The stored progress, the hub with its components, and the level scene loaded; the panel and
  // the climber start with the next frame.
  Varko::Player::PlayerCore& Open(const std::string& record, const std::string& scene, bool firstAsk = false) {
    panel = OpenLevel(record, scene, firstAsk);
    core = engine::FindObjectOfType<Varko::Player::PlayerCore>();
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
  // Presses at screen pixels (540x960, origin bottom-left) that something over the level must keep:
  // none reaches the game's input or drops and shoots the climber.
  void PressesStayOffTheClimber(const std::vector<engine::Vector2>& presses) {
    for (const engine::Vector2 at : presses) {
      input.Press(at);
      Frames(1);
      EXPECT_TRUE(engine::Input::GetRawPointerDown());
      EXPECT_FALSE(engine::Input::GetMouseButtonDown(0)) << at.x << ", " << at.y;
      Release();
    }
    EXPECT_FALSE(body->UseGravity()) << "no press dropped the climber";
    EXPECT_EQ(hook->ownState, Varko::Player::HookState::Untargeted);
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

  Varko::UI::Panels::LevelPanel* panel = nullptr;
  Varko::Player::PlayerCore* core = nullptr;
  Varko::Player::PlayerHook* hook = nullptr;
  engine::Rigidbody* body = nullptr;

  void AddToLevel(content::LevelSceneParts& parts) override {
    for (const engine::Vector3& at : grabPoints) {
      engine::Instantiate(engine::Resources::LoadTemplate(content::kGrabPointTemplate), at, engine::Quaternion::identity());
    }
    auto course = std::make_shared<content::Course>();
    course->start = {start.z, start.y};
    parts.course = course;
    content::BuildLevelClimber(parts);
  }
};

}  // namespace player_testing
