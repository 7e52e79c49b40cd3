/*
 * Drives the level panel through its reward screens: the win and the key chest after it, the
 * wardrobe shop, and the chip with the scene's best result. The tests share one pattern: seed the
 * stored progress, open a level, run a frame so the panel starts, then press buttons by path and
 * step time while windows appear and close. Results are checked both in what the widgets show and
 * in the progress, wardrobe and store behind them. A requested level load is read from the
 * fixture's list of announcements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/testing/Stepping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/level_ui/ChestWindow.h"
#include "game/level_ui/LevelPanel.h"
#include "game/level_ui/LevelRewards.h"
#include "game/level_ui/WardrobeWindow.h"
#include "game/player/IWardrobe.h"
#include "tests/game/level_ui/LevelUiWorld.h"
#include "tests/game/support/LevelSceneFixture.h"

using Varko::UI::Panels::LevelPanel;

namespace {

class LevelRewardsFlow : public game_testing::LevelSceneFixture {
 protected:
  // Reads the animator flag of each slot in order, so a test compares the whole row at once and a
  // wrongly placed lit slot fails as well as a wrong count.
  std::vector<bool> LitSlots(LevelPanel& panel) {
    std::vector<bool> lit;
    for (const auto& slot : panel.countKeys->slots) lit.push_back(slot->ownAnim->GetBool("Lit"));
    return lit;
  }
  // rfind with position 0 can match only at the start of the string, which makes it a prefix test;
  // one match anywhere in the list is enough.
  bool LoadRequested() const {
    for (const std::string& a : announced) {
      if (a.rfind("started:", 0) == 0) return true;
    }
    return false;
  }
  // Wins the level with no coins and claims the reward; frames until the coins have landed.
  void WinAndClaim(LevelPanel& panel) {
    panel.PlayerWin(0);
    // The claim button takes no press while the window is still hidden, so the window gets time to
    // appear first.
    Seconds(0.6f);
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(PressButton("win/panel/claimButton"));
    Seconds(2.0f);
  }
  Varko::UI::LevelRewards& Of(LevelPanel& panel) { return *panel.rewards; }
};

TEST_F(LevelRewardsFlow, TheThirdKeyOpensAChestAfterTheWinAndOneTapPaysBeforeTheNextLevelLoads) {
  LevelPanel& panel = *OpenLevel(Record(4, 10, 2, true), "Level 1", false);
  Frames(1);
  EXPECT_EQ(LitSlots(panel), (std::vector<bool>{true, true, false}));
  panel.KeyCollected();
  EXPECT_EQ(LitSlots(panel), (std::vector<bool>{true, true, true}));
  WinAndClaim(panel);
  Varko::UI::ChestWindow& chest = *Of(panel).chestWindow;
  ASSERT_TRUE(chest.gameObject().ActiveSelf());
  EXPECT_FALSE(LoadRequested());  // the next level waits for the chest
  EXPECT_FALSE(engine::testkit::FindByPath("chestWindow/panel/takeButton")->ActiveSelf());
  Seconds(0.5f);
  ASSERT_TRUE(PressButton("chestWindow/panel/chest2"));
  EXPECT_FALSE(PressButton("chestWindow/panel/chest0"));  // one chest a showing
  EXPECT_FALSE(PressButton("chestWindow/panel/chest2"));
  EXPECT_EQ(TAK::Game::Wardrobe()->ChestsOpened(), 1);
  EXPECT_EQ(Progress().Keys(), 3);  // keys collected are never taken back
  // The record starts with 10 coins and the win adds 0, so a balance above 10 means the chest paid
  // coins. Comparing the two flags with EXPECT_NE demands exactly one of the prizes, never both or
  // neither.
  const bool paidCoins = Progress().Currency() > 10;
  EXPECT_NE(paidCoins, TAK::Game::Wardrobe()->Owns("tabby"));  // coins or the next look
  EXPECT_FALSE(TextAt("chestWindow/panel/chest2/prize").empty());
  // Checked before the take button is pressed: the opened chest must be in the store as soon as it
  // is picked.
  EXPECT_EQ(OpenStoreFile().GetString("wardrobe").find("\"ChestsOpened\":1") != std::string::npos, true);
  ASSERT_TRUE(PressButton("chestWindow/panel/takeButton"));
  Seconds(2.0f);
  // Three keys less three for the one opened chest leave 0 lit slots, though the key total stays
  // 3.
  EXPECT_EQ(LitSlots(panel), (std::vector<bool>{false, false, false}));  // none towards the next chest
  EXPECT_TRUE(LoadRequested());
}

TEST_F(LevelRewardsFlow, AWinThatPassesNoMultipleOfThreeGoesStraightOn) {
  // One opened chest accounts for three of the four keys, 4 - 3 * 1 = 1, so no further chest is
  // due after the win.
  Stored("wardrobe", R"({"Owned":[],"Worn":"","ChestsOpened":1})");
  LevelPanel& panel = *OpenLevel(Record(4, 10, 4, true), "Level 1", false);
  Frames(1);
  EXPECT_EQ(LitSlots(panel), (std::vector<bool>{true, false, false}));  // 4 keys, one towards the next chest
  WinAndClaim(panel);
  EXPECT_FALSE(Of(panel).chestWindow->gameObject().ActiveSelf());
  EXPECT_TRUE(LoadRequested());
}

TEST_F(LevelRewardsFlow, TheWardrobeBuysWithCoinsRollingTheBalanceDownAndWearsTheLook) {
  LevelPanel& panel = *OpenLevel(Record(4, 200, 0, true), "Level 1", false);
  Frames(1);
  ASSERT_TRUE(PressButton("wardrobeButton"));
  Varko::UI::WardrobeWindow& window = *Of(panel).wardrobeWindow;
  ASSERT_TRUE(window.gameObject().ActiveSelf());
  Seconds(0.5f);
  EXPECT_EQ(TextAt("wardrobeWindow/panel/name"), "Classic");
  EXPECT_EQ(TextAt("wardrobeWindow/panel/look0/price"), "WORN");
  EXPECT_EQ(TextAt("wardrobeWindow/panel/look2/price"), "150");
  EXPECT_TRUE(engine::testkit::FindByPath("look2/swatch/lock")->ActiveSelf());
  // A look that costs more than the 200 coins can still be selected; only the action button
  // refuses the press.
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/look5"));  // 480: out of reach
  EXPECT_EQ(TextAt("wardrobeWindow/panel/actionButton/label"), "NEED 480");
  EXPECT_FALSE(PressButton("wardrobeWindow/panel/actionButton"));
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/look1"));
  EXPECT_EQ(TextAt("wardrobeWindow/panel/actionButton/label"), "BUY 80");
  // Made before the purchase because its constructor records the current text, which gives the
  // trace its first entry, 200.
  level_ui_testing::LabelTrace balance(*engine::testkit::FindByPath("countCoins")->GetComponent<engine::Text>());
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/actionButton"));
  // The stored balance drops at once, 200 - 80 = 120, while the label takes further frames to
  // follow.
  EXPECT_EQ(Progress().Currency(), 120);
  EXPECT_EQ(TAK::Game::Wardrobe()->Worn(), "tabby");
  // The whole string is compared, so field order and spacing count too; the starting look is worn
  // without being listed as owned.
  EXPECT_EQ(OpenStoreFile().GetString("wardrobe"), R"({"Owned":["tabby"],"Worn":"tabby","ChestsOpened":0})");
  EXPECT_EQ(TextAt("wardrobeWindow/panel/look1/price"), "WORN");
  EXPECT_FALSE(engine::testkit::FindByPath("look1/swatch/lock")->ActiveSelf());
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    balance.Look();
  }
  // An ASSERT, because shown[1] is read below; three entries mean a start, an end and at least one
  // value between.
  ASSERT_GE(balance.shown.size(), 3u);  // it rolls down, not jumps
  EXPECT_EQ(balance.shown.front(), "200");
  EXPECT_LT(std::stoi(balance.shown[1]), 200);
  EXPECT_EQ(balance.shown.back(), "120");
  // Wearing the old look again costs nothing.
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/look0"));
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/actionButton"));
  EXPECT_EQ(TAK::Game::Wardrobe()->Worn(), "classic");
  EXPECT_EQ(Progress().Currency(), 120);
  ASSERT_TRUE(PressButton("wardrobeWindow/panel/closeButton"));
  Seconds(1.0f);
  EXPECT_FALSE(window.gameObject().ActiveSelf());
  EXPECT_TRUE(engine::testkit::FindByPath("wardrobeButton")->ActiveSelf());  // until the level's first press
  panel.DismissTutorial();  // the climber's first press
  EXPECT_FALSE(engine::testkit::FindByPath("wardrobeButton")->ActiveSelf());
}

TEST_F(LevelRewardsFlow, TheBestOfTheSceneShowsOnItsStartAndNotForAnotherScene) {
  Stored("best", R"({"Scenes":[{"Scene":"Level 1","Floor":7,"Stars":2}]})");
  LevelPanel& panel = *OpenLevel(Record(0, 0, 0, true), "Level 1", false);
  Frames(1);
  EXPECT_TRUE(Of(panel).bestChip->ActiveSelf());
  EXPECT_EQ(TextAt("best/label"), "BEST  floor 7");
  // Indexes start at 0, so with two stars index 1 is the last lit one and index 2 the first dim
  // one.
  EXPECT_EQ(Of(panel).bestStars[1]->GetComponentInChildren<engine::Image>()->Color(), Of(panel).starLit);
  EXPECT_EQ(Of(panel).bestStars[2]->GetComponentInChildren<engine::Image>()->Color(), Of(panel).starDim);
  panel.DismissTutorial();  // play starts: the best gives way
  EXPECT_FALSE(Of(panel).bestChip->ActiveSelf());
}

TEST_F(LevelRewardsFlow, ASceneNeverWonShowsNoBest) {
  // The stored best belongs to another scene than the one opened, so a chip shown here would mean
  // the scene name was ignored.
  Stored("best", R"({"Scenes":[{"Scene":"Level 1","Floor":7,"Stars":2}]})");
  LevelPanel& panel = *OpenLevel(Record(1, 0, 0, true), "Level 2", false);
  Frames(1);
  EXPECT_FALSE(Of(panel).bestChip->ActiveSelf());
}

}  // namespace
