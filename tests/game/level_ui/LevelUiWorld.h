#pragma once

#include <string>
#include <vector>

#include "content/scenes/ScreenCanvas.h"
#include "content/templates/LevelHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Stepping.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/support/GameFixture.h"

namespace level_ui_testing {

// A phone-sized screen with the level's screen canvas holding the game's HUD and result windows,
// and hand-fed input.
class LevelUiWorld : public game_testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::Runtime::SetInputSource(&input);
    canvasObject = content::CreateScreenCanvas("Canvas");
    hud = content::BuildLevelHud(canvasObject->transform());
    Frames(1);  // every widget has had its first frame
  }
  void TearDown() override {
    engine::Runtime::SetInputSource(nullptr);
    GameFixture::TearDown();
  }

  // A finger tap on the centre of the UI object at the end of `path`.
  void TapOn(const std::string& path) {
    engine::GameObject* object = engine::testkit::FindByPath(path);
    ASSERT_NE(object, nullptr) << path;
    engine::Vector3 corners[4];
    dynamic_cast<engine::RectTransform&>(object->transform()).GetWorldCorners(corners);
    input.Press({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    Frames(1);
    input.Release();
    Frames(1);
  }

  engine::testkit::TestInput input;
  engine::GameObject* canvasObject = nullptr;
  content::LevelHud hud;
};

// The texts a label shows over the frames, each change once.
class LabelTrace {
 public:
  explicit LabelTrace(const engine::Text& label) : label_(label) { Look(); }
  void Look() {
    if (shown.empty() || shown.back() != label_.text()) shown.push_back(label_.text());
  }
  std::vector<std::string> shown;

 private:
  const engine::Text& label_;
};

}  // namespace level_ui_testing
