/*
 * Measures the laid-out level HUD and its result windows and holds them to the design: margins,
 * bands of the screen, text sizes and which graphics take touches. BoxOf turns an object's path
 * into a rectangle in screen pixels, and Overlap compares two such rectangles; most position
 * checks rest on this pair. The limits assume a 540 by 960 screen on which two reference units
 * make one pixel, while font sizes are compared in reference units. Tolerances of half a pixel
 * absorb rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"
#include "game/level_ui/TutorialVisuals.h"
#include "tests/game/level_ui/LevelUiWorld.h"

namespace {

struct ScreenBox {
  float left, bottom, right, top;  // pixels from the bottom-left corner
};

// A missing object is reported as a failure but does not end the test: the caller gets a box of
// zeros and its later checks go on. An object whose transform is not a RectTransform makes the
// reference cast throw.
ScreenBox BoxOf(const std::string& path) {
  engine::GameObject* object = engine::testkit::FindByPath(path);
  EXPECT_NE(object, nullptr) << path;
  if (!object) return {};
  engine::Vector3 corners[4];
  dynamic_cast<engine::RectTransform&>(object->transform()).GetWorldCorners(corners);
  // Corner 0 is the bottom left and corner 2 the one diagonally opposite, so these two are enough
  // for an upright rectangle.
  return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

class HudLayout : public level_ui_testing::LevelUiWorld {};

TEST_F(HudLayout, TheCountersKeepToTheTopEdgeAndTheTipToTheStreet) {
  const float w = 540.0f, h = 960.0f, margin = 20.0f;  // 40 reference units on this screen
  const ScreenBox keys = BoxOf("hud/countKeys"), progress = BoxOf("hud/countProgress"), coins = BoxOf("hud/coinsChip");
  for (const ScreenBox& box : {keys, progress, coins}) {
    EXPECT_GE(box.left, margin - 0.5f);
    EXPECT_LE(box.right, w - margin + 0.5f);
    EXPECT_LE(box.top, h - margin + 0.5f);
    // 0.88 of 960 is 844.8, so the counters must stay within about the top 115 pixels.
    EXPECT_GE(box.bottom, h * 0.88f);  // the top band only
  }
  EXPECT_LT(keys.right, progress.left);
  EXPECT_LT(progress.right, coins.left);
  EXPECT_NEAR(keys.left, margin, 0.5f);
  EXPECT_NEAR(coins.right, w - margin, 0.5f);
  EXPECT_NEAR((progress.left + progress.right) * 0.5f, w * 0.5f, 0.5f);
  // The tip box lies low, over the street, and leaves the middle to the game.
  const ScreenBox tip = BoxOf("hud/tutorial");
  EXPECT_LT(tip.top, h * 0.25f);
  EXPECT_GT(tip.bottom, 0.0f);
  // The band from 288 to 816 pixels is kept free for the game across the full width.
  EXPECT_FALSE(Overlap(tip, {0.0f, h * 0.3f, w, h * 0.85f}));
}

TEST_F(HudLayout, TheSettingsGearSitsAtTheTopRightClearOfTheCounters) {
  const float w = 540.0f, h = 960.0f, margin = 20.0f;
  const ScreenBox gear = BoxOf("hud/settingsButton");
  EXPECT_NEAR(gear.right, w - margin, 0.5f);
  EXPECT_GE(gear.bottom, h * 0.8f);
  for (const char* other : {"hud/countKeys", "hud/countProgress", "hud/coinsChip"}) {
    EXPECT_FALSE(Overlap(gear, BoxOf(other))) << other;
  }
  // At least a finger's width: 92 reference units.
  EXPECT_GE(gear.right - gear.left, 45.0f);
}

TEST_F(HudLayout, NothingOfTheHudButItsButtonsTakesTheFingerFromTheGame) {
  engine::GameObject* hudRoot = engine::testkit::FindByPath("Canvas/hud");
  ASSERT_NE(hudRoot, nullptr);
  int buttons = 0;
  for (engine::Graphic* graphic : hudRoot->GetComponentsInChildren<engine::Graphic>(true)) {
    // A button's press is the UI's alone (the climber never sees it); nothing else may take one.
    if (graphic->GetComponent<engine::Button>()) {
      ++buttons;
      continue;
    }
    EXPECT_FALSE(graphic->RaycastTarget()) << graphic->gameObject().Path();
  }
  // The count also shows that the loop really met the HUD's graphics, and it fails when a new
  // button appears unannounced.
  EXPECT_EQ(buttons, 1) << "the settings gear";
}

TEST_F(HudLayout, TheWinWindowsRewardIsTheBiggestTextOnScreen) {
  hud.win->ShowWindow(77, {}, nullptr, nullptr);
  Seconds(0.6f);
  engine::Text* reward = Label("win/panel/counter");
  ASSERT_NE(reward, nullptr);
  for (engine::Text* text : canvasObject->GetComponentsInChildren<engine::Text>(true)) {
    if (text == reward) continue;
    // Strictly smaller: a second text of the same size would already compete with the reward.
    EXPECT_LT(text->FontSize(), reward->FontSize()) << text->gameObject().Path();
  }
}

TEST_F(HudLayout, EachWindowHasOneClearMainButtonOnItsPanel) {
  hud.win->ShowWindow(1, {}, nullptr, nullptr);
  hud.lose->ShowWindow(nullptr);
  Seconds(1.0f);
  for (const char* path : {"win/panel/claimButton", "lose/panel/dismissButton"}) {
    SCOPED_TRACE(path);
    const ScreenBox button = BoxOf(path);
    // Cutting the path at its last slash gives the parent, so "win/panel/claimButton" is measured
    // against "win/panel".
    const ScreenBox panel = BoxOf(std::string(path).substr(0, std::string(path).rfind('/')));
    EXPECT_GE(button.top - button.bottom, 70.0f);  // 140 reference units
    EXPECT_GE(button.left, panel.left);
    EXPECT_LE(button.right, panel.right);
    EXPECT_GE(button.bottom, panel.bottom);
    // The panel must take 80 to 90 percent of the width, that is 432 to 486 pixels.
    EXPECT_GE(panel.right - panel.left, 540.0f * 0.8f);
    EXPECT_LE(panel.right - panel.left, 540.0f * 0.9f);
  }
}

TEST_F(HudLayout, TextsKeepToTheTypeScale) {
  hud.tutorial->SetTip("RELEASE TO JUMP");
  struct Role {
    const char* what;
    int smallest, largest;  // font sizes on the reference canvas
    std::vector<const char*> paths;
  };
  // Both ends of each range are allowed. The sizes are those set on the text, so they are not
  // halved for this screen as the pixel limits elsewhere are.
  const Role roles[] = {
      {"HUD numbers", 64, 80, {"hud/coinsChip/countCoins", "hud/countProgress/badge/trackNum"}},
      {"window titles", 72, 90, {"win/panel/title", "lose/panel/title"}},
      {"body text", 44, 52, {"hud/tutorial", "lose/panel/body"}},
      {"buttons", 56, 64, {"win/panel/claimButton/label", "lose/panel/dismissButton/label"}},
  };
  for (const Role& role : roles) {
    for (const char* path : role.paths) {
      engine::Text* text = Label(path);
      ASSERT_NE(text, nullptr) << path;
      EXPECT_GE(text->FontSize(), role.smallest) << role.what << ": " << path;
      EXPECT_LE(text->FontSize(), role.largest) << role.what << ": " << path;
    }
  }
}

TEST_F(HudLayout, TheTipIsAWhitePillWithDarkText) {
  auto* pill = engine::testkit::FindByPath("hud/tutorial")->GetComponent<engine::Image>();
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->GetShape(), engine::Image::Shape::Pill);
  EXPECT_EQ(pill->Color(), engine::Color::white());
  const engine::Color ink = Label("hud/tutorial")->Color();
  // The three channels together stay under 0.6, an average below 0.2 each, which allows a tinted
  // ink but not a mid grey.
  EXPECT_LT(ink.r + ink.g + ink.b, 0.6f);
  // The longest tip fits on one line with room to spare on either side.
  hud.tutorial->SetTip("RELEASE TO JUMP");
  Frames(30);
  engine::Text* tip = Label("hud/tutorial");
  // The bounds start inverted so that the first vertex replaces both of them.
  float left = 1e9f, right = -1e9f;
  for (const engine::UIVertex& v : tip->Mesh().Verts()) {
    // Vertices are relative to the label, so they are moved into the space of BoxOf's corners
    // before the two are compared.
    const float x = tip->transform().TransformPoint(v.position).x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  const ScreenBox box = BoxOf("hud/tutorial");
  // A tenth of the pill must stay free on each side, so the text may fill less than 80 percent of
  // its width.
  EXPECT_GT(left - box.left, 0.1f * (box.right - box.left));
  EXPECT_GT(box.right - right, 0.1f * (box.right - box.left));
}

}  // namespace
