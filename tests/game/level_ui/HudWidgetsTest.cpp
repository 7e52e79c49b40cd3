#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/KeyCounter.h"
#include "game/level_ui/ProgressCounter.h"
#include "game/level_ui/TutorialVisuals.h"
#include "tests/game/level_ui/LevelUiWorld.h"

namespace {

using level_ui_testing::LabelTrace;

class Hud : public level_ui_testing::LevelUiWorld {};

TEST_F(Hud, TheCoinBalanceShowsAtOnceAndRollsToANewOne) {
  Varko::UI::CoinCounter& coins = *hud.countCoins;
  coins.SetView(120);
  EXPECT_EQ(TextAt("countCoins"), "120");
  coins.RollTo(197);
  EXPECT_EQ(coins.OwnValue(), 197);
  LabelTrace trace(*Label("countCoins"));
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    trace.Look();
  }
  EXPECT_GT(std::stoi(trace.shown.front()), 120);
  EXPECT_LT(std::stoi(trace.shown.front()), 197);
  EXPECT_EQ(trace.shown.back(), "197");
  EXPECT_GT(trace.shown.size(), 10u);  // it rolls rather than jumps

  // The next roll starts from the value the counter stands for.
  coins.SetView(5);
  coins.RollTo(5);
  EXPECT_EQ(TextAt("countCoins"), "5");
}

// The balance keeps inside its chip, left of the coin icon, however large it grows and by every way
// it changes: shown at once, rolled up, rolled down; a balance of up to four digits keeps full type.
TEST_F(Hud, TheCoinBalanceKeepsInsideItsChip) {
  Varko::UI::CoinCounter& coins = *hud.countCoins;
  engine::Text& label = *Label("countCoins");
  const int fullSize = label.FontSize();
  const float chip = dynamic_cast<engine::RectTransform&>(label.transform().Parent()->transform()).Size().x;
  const auto& rect = dynamic_cast<engine::RectTransform&>(label.transform());
  // Clear of the icon on the right and of the chip's rounded end on the left, which leaves the
  // digits' height room from about an eighth of the chip's height in.
  const float room = chip + rect.OffsetMax().x - rect.Size().y / 8.0f;
  const auto check = [&](int value) {
    SCOPED_TRACE(value);
    const std::string shown = std::to_string(value);
    ASSERT_EQ(label.text(), shown);
    label.Rebuild();
    const auto& chars = label.CachedTextGenerator().Characters();
    ASSERT_EQ(chars.size(), shown.size() + 1);
    const float width = (chars.back().cursorPos.x - chars.front().cursorPos.x) / label.PixelsPerUnit();
    EXPECT_LE(width, room);
    if (shown.size() <= 4) {
      EXPECT_EQ(label.FontSize(), fullSize);
    }
  };
  for (const int value : {0, 99, 1234, 4444, 9999, 12000, 44444, 88888, 123456, 888888, 8888888, 2147483647}) {
    coins.SetView(value);
    check(value);
  }
  const struct {
    int from, to;
  } rolls[] = {{1200, 999999}, {999999, 20}, {88888, 8888888}, {2147483000, 2147483647}};
  for (const auto& roll : rolls) {
    coins.SetView(roll.from);
    coins.RollTo(roll.to);
    Seconds(0.4f);  // mid-roll
    check(std::stoi(label.text()));
    Seconds(1.5f);
    check(roll.to);
  }
}

TEST_F(Hud, CoinsFlyToTheCoinIcon) {
  engine::GameObject* icon = engine::testkit::FindByPath("coinsChip/icon");
  ASSERT_NE(icon, nullptr);
  const engine::Vector3 at = hud.countCoins->GetWorldIconPosition();
  const engine::Vector3 expected = icon->transform().Position();
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
  // Top-right of the 540x960 screen.
  EXPECT_GT(at.x, 440.0f);
  EXPECT_GT(at.y, 880.0f);
}

TEST_F(Hud, KeySlotsLightForTheKeysHeld) {
  const struct {
    int count;
    std::vector<bool> lit;
  } cases[] = {
      {0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
      {3, {true, true, true}},    {7, {true, true, true}},   {-1, {false, false, false}},
  };
  ASSERT_EQ(hud.countKeys->slots.size(), 3u);
  for (const auto& c : cases) {
    SCOPED_TRACE("keys " + std::to_string(c.count));
    hud.countKeys->SetKeycount(c.count);
    Seconds(0.6f);
    for (size_t i = 0; i < c.lit.size(); ++i) {
      engine::Animator& anim = *hud.countKeys->slots[i]->ownAnim;
      EXPECT_EQ(anim.GetBool("Lit"), c.lit[i]) << "slot " << i;
      EXPECT_EQ(anim.CurrentStateName(), c.lit[i] ? "Lit" : "Unlit") << "slot " << i;
    }
  }
}

TEST_F(Hud, ALitKeyPopsAndTakesTheKeyColour) {
  engine::GameObject* slot = engine::testkit::FindByPath("countKeys/slot0");
  ASSERT_NE(slot, nullptr);
  engine::Transform* key = slot->transform().Find("key");
  engine::Image* bow = slot->transform().Find("key/bow")->gameObject().GetComponent<engine::Image>();
  const engine::Color unlit = bow->Color();
  hud.countKeys->SetKeycount(1);
  float biggest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    biggest = std::max(biggest, key->LocalScale().x);
  }
  EXPECT_GT(biggest, 1.2f);
  EXPECT_FLOAT_EQ(key->LocalScale().x, 1.0f);
  EXPECT_GT(bow->Color().a, unlit.a);
  EXPECT_NE(bow->Color(), unlit);
}

class Progress : public level_ui_testing::LevelUiWorld {
 protected:
  void SetUp() override {
    LevelUiWorld::SetUp();
    player = engine::GameObject::Create("player");
    building = engine::GameObject::Create("building");
    building->transform().SetPosition({0.0f, 20.0f, 100.0f});
    player->transform().SetPosition({0.0f, 20.0f, 0.0f});
  }
  float Fill() const { return hud.countProgress->trackView->FillAmount(); }
  void MoveTo(float z) {
    player->transform().SetPosition({0.0f, 20.0f, z});
    Frames(2);
  }
  engine::GameObject* player = nullptr;
  engine::GameObject* building = nullptr;
};

TEST_F(Progress, TheBarFollowsTheBestApproachToTheBuilding) {
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  hud.countProgress->SetTrackObject(&player->transform(), &building->transform());
  MoveTo(25.0f);
  EXPECT_NEAR(Fill(), 0.25f, 1e-5f);
  MoveTo(10.0f);  // flying away keeps the best
  EXPECT_NEAR(Fill(), 0.25f, 1e-5f);
  MoveTo(-30.0f);
  EXPECT_NEAR(Fill(), 0.25f, 1e-5f);
  MoveTo(60.0f);
  EXPECT_NEAR(Fill(), 0.6f, 1e-5f);
  MoveTo(100.0f);
  EXPECT_NEAR(Fill(), 1.0f, 1e-5f);
  MoveTo(130.0f);  // past the building's origin
  EXPECT_NEAR(Fill(), 1.0f, 1e-5f);
}

TEST_F(Progress, NoMeasureNoMovement) {
  // Tracking that begins with both in one place gives no ratio: the bar stays as it was.
  player->transform().SetPosition(building->transform().Position());
  hud.countProgress->SetTrackObject(&player->transform(), &building->transform());
  MoveTo(50.0f);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  // A destroyed character stops the tracking.
  hud.countProgress->SetTrackObject(&player->transform(), &building->transform());
  engine::Destroy(player);
  Frames(3);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

// However long the level number grows, it stays inside its round badge; one or two digits keep the
// badge's full type.
TEST_F(Progress, TheLevelNumberKeepsInsideItsBadge) {
  engine::Text& label = *hud.countProgress->trackNum;
  const int fullSize = label.FontSize();
  const float badge = dynamic_cast<engine::RectTransform&>(label.transform().Parent()->transform()).Size().x;
  for (const int n : {1, 10, 88, 99, 100, 888, 1000, 8888, 12345, 123457, -4, 2147483647}) {
    SCOPED_TRACE(n);
    hud.countProgress->SetTrackNumber(n);
    label.Rebuild();
    const auto& chars = label.CachedTextGenerator().Characters();
    const std::string shown = std::to_string(n);
    ASSERT_EQ(chars.size(), shown.size() + 1);
    const float width = (chars.back().cursorPos.x - chars.front().cursorPos.x) / label.PixelsPerUnit();
    EXPECT_LE(width, badge * 0.9f);
    if (shown.size() <= 2) {
      EXPECT_EQ(label.FontSize(), fullSize);
    }
  }
}

TEST_F(Progress, TheLevelNumberIsPlainDecimal) {
  for (int n : {1, 5, 12, 1235}) {
    hud.countProgress->SetTrackNumber(n);
    EXPECT_EQ(TextAt("countProgress/badge/trackNum"), std::to_string(n));
  }
}

TEST_F(Hud, TheTipBoxAppearsWithItsTipAndHides) {
  Varko::UI::TutorialVisuals& tip = *hud.tutorial;
  engine::Transform& box = tip.transform();
  EXPECT_FLOAT_EQ(box.LocalScale().x, 0.0f);
  tip.SetTip("HOLD TO SWING");
  EXPECT_EQ(TextAt("tutorial"), "HOLD TO SWING");
  EXPECT_TRUE(tip.ownAnim->GetBool("Appear"));
  Seconds(0.5f);
  EXPECT_NEAR(box.LocalScale().x, 1.0f, 0.05f);
  tip.SetTip("RELEASE TO JUMP");
  EXPECT_EQ(TextAt("tutorial"), "RELEASE TO JUMP");
  tip.DismissTutorial();
  EXPECT_FALSE(tip.ownAnim->GetBool("Appear"));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(box.LocalScale().x, 0.0f);
  tip.SetTip("");
  EXPECT_EQ(TextAt("tutorial"), "");
  EXPECT_TRUE(tip.ownAnim->GetBool("Appear"));
}

TEST_F(Hud, TheTipBoxPopsInWhileTheWorldAllButStandsStill) {
  // The tutorial freezes the world under its tips; they must still be there in full.
  engine::Time::SetTimeScale(0.0001f);
  hud.tutorial->SetTip("HOLD TO SWING");
  Frames(30);
  EXPECT_NEAR(hud.tutorial->transform().LocalScale().x, 1.0f, 0.05f);
  hud.tutorial->DismissTutorial();
  Frames(30);
  EXPECT_FLOAT_EQ(hud.tutorial->transform().LocalScale().x, 0.0f);
}

}  // namespace
