#pragma once

#include <string>
#include <vector>

#include "content/scenes/ScreenCanvas.h"
#include "content/templates/WindowSetTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/WindowLoader.h"
#include "game/core/GameCore.h"
#include "tests/game/support/GameFixture.h"

namespace game_testing {

// The hub and the game's window set on a screen canvas; links and store pages that would open are
// kept in `opened`.
class WindowSetFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Runtime::SetInputSource(&input);
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    TAK::Main::Core::GameCore::Create();
    Frames(1);
    canvas = content::CreateScreenCanvas("Canvas");
    engine::GameObject* set =
        engine::Instantiate(engine::Resources::LoadTemplate(content::kWindowSetTemplatePath), &canvas->transform());
    windows = set->GetComponent<TAK::WindowLoader>();
    ASSERT_NE(windows, nullptr);
    Frames(1);
  }
  void TearDown() override {
    engine::Runtime::SetInputSource(nullptr);
    GameFixture::TearDown();
  }

  // The screen point at the centre of an object's rectangle.
  static engine::Vector2 CentreOf(const engine::GameObject& object) {
    engine::Vector3 corners[4];
    dynamic_cast<const engine::RectTransform&>(object.transform()).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  // Whether a player could press the button: interactable, and what is top-most at its centre.
  static bool Pressable(const engine::Button& button) {
    if (!button.IsInteractable()) return false;
    const auto hits = engine::Runtime::GetSystem<engine::EventSystem>().RaycastAll(CentreOf(button.gameObject()));
    return !hits.empty() && &hits.front()->gameObject() == &button.gameObject();
  }
  // A real press and release at a screen point.
  void Tap(engine::Vector2 at) {
    input.Press(at);
    Frames(1);
    input.Release();
    Frames(1);
  }
  void Tap(const engine::Button& button) { Tap(CentreOf(button.gameObject())); }

  engine::testkit::TestInput input;
  engine::GameObject* canvas = nullptr;
  TAK::WindowLoader* windows = nullptr;
  std::vector<std::string> opened;
};

}  // namespace game_testing
