/*
 * Exercises the level panel from its first frame to the request for the next scene: showing stored
 * progress, prompts that hold the level back, booking and saving a result, tutorial tips, floor
 * colours and the progress bar. Tests write a record, call Open, register callbacks or change
 * services, and only then step the first frame, since the panel starts in that frame and a later
 * callback would miss the opening. Progress() shows the values in memory, StoredPlayer what has
 * been written to the store, and the gap between the two is part of what is tested. Scene loads
 * are only recorded as requests until CompleteTransition lets one through. Many tests pick a saved
 * level that is no multiple of three, because a multiple brings up the rating window first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Stepping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/SystemWindow.h"
#include "game/boot/WindowLoader.h"
#include "game/core/Game.h"
#include "game/player/IPlayer.h"
#include "game/core/GameCore.h"
#include "game/core/StringFormat.h"
#include "game/services/IRateUs.h"
#include "game/services/Network.h"
#include "game/services/RateUsWindow.h"
#include "game/level_ui/LevelPanel.h"
#include "game/world/Building.h"
#include "tests/game/level_ui/LevelUiWorld.h"
#include "tests/game/support/LevelSceneFixture.h"

using Varko::UI::Panels::LevelPanel;

namespace {

// The level scenes hold the HUD, result windows and level panel, and nothing else.
class Panel : public game_testing::LevelSceneFixture {
 protected:
  // The stored progress, the hub up and the level scene open; its panel starts with the next frame.
  LevelPanel& Open(const std::string& record, const std::string& scene, bool firstAsk = false) {
    return *OpenLevel(record, scene, firstAsk);
  }
  // Reads the stored record rather than the progress in memory, and is empty until the first save,
  // so a test can tell a booked value from a saved one.
  std::string StoredPlayer() const { return OpenStoreFile().GetString("player"); }

  static std::vector<bool> LitSlots(LevelPanel& panel) {
    std::vector<bool> lit;
    for (const auto& slot : panel.countKeys->slots) lit.push_back(slot->ownAnim->GetBool("Lit"));
    return lit;
  }
  // Frames until the scene loader has been asked for a scene (at most `seconds`).
  bool WaitForLoadRequest(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      for (const std::string& a : announced) {
        if (a.rfind("started:", 0) == 0) return true;
      }
      Frames(1);
    }
    return false;
  }
  std::vector<std::string> LoadRequests() const {
    std::vector<std::string> out;
    for (const std::string& a : announced) {
      // The prefix "started:" is eight characters long; what follows it is the scene name.
      if (a.rfind("started:", 0) == 0) out.push_back(a.substr(8));
    }
    return out;
  }
};

// One saved record and what must come of it. `level` is the number of finished levels, so the HUD
// and the event show one more; `lit` is the state of the three key slots from first to last.
struct StartCase {
  int level, currency, keys;
  const char* progression;
  std::vector<bool> lit;
};

class PanelStart : public Panel, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PanelStart, ShowsTheProgressThenReportsTheStartThenOpensTheLevel) {
  const StartCase& c = GetParam();
  LevelPanel& panel = Open(Record(c.level, c.currency, c.keys, true), "Level 1");
  std::vector<std::string> seenWhenAllowed;
  int allowed = 0;
  // The HUD and the events are copied inside the callback, so the comparison below proves that
  // both were in place before play was allowed. For a record of 4 levels and 250 coins the copy is
  // "250", "5", "start:level005".
  panel.SetOnGameAllowed([&] {
    ++allowed;
    seenWhenAllowed = {TextAt("countCoins"), TextAt("countProgress/badge/trackNum")};
    for (const std::string& e : AnalyticsEvents()) seenWhenAllowed.push_back(e);
  });
  Frames(1);
  EXPECT_EQ(allowed, 1);
  EXPECT_EQ(seenWhenAllowed, (std::vector<std::string>{std::to_string(c.currency), std::to_string(c.level + 1),
                                                       std::string("start:") + c.progression}));
  EXPECT_EQ(LitSlots(panel), c.lit);
  // Nine keys are more than the three slots can show; all three light up and no warning is given.
  EXPECT_FALSE(Logged(engine::LogType::Warning, "saved keys"));
  // The list is called once, at the opening; a callback added later is never called.
  int late = 0;
  panel.SetOnGameAllowed([&] { ++late; });
  Frames(30);
  EXPECT_EQ(allowed, 1);
  EXPECT_EQ(late, 0);
}

// 1, 4 and 1234 each leave a remainder of 1 when divided by 3, so no rating window delays the
// opening in the first frame.
INSTANTIATE_TEST_SUITE_P(SavedLevels, PanelStart,
                         ::testing::Values(StartCase{1, 0, 0, "level002", {false, false, false}},
                                           StartCase{4, 250, 2, "level005", {true, true, false}},
                                           StartCase{1234, 98765, 9, "level1235", {true, true, true}}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.progression); });

TEST_F(Panel, AForcedUpdateBlocksTheLevelForGood) {
  LevelPanel& panel = Open(Record(4, 30, 1, true), "Level 5");
  // The server announces a newer build before the level's first frame.
  TAK::Main::Core::GameCore::Instance()->Network()->ReceivedResponse(R"({"version":"999.0.0","eventName":"x"})");
  int allowed = 0;
  panel.SetOnGameAllowed([&] { ++allowed; });
  Frames(1);
  EXPECT_TRUE(panel.windowLoader->hardUpdateWindow->gameObject().ActiveSelf());
  // The progress is shown behind it, and nothing else of the level happens.
  EXPECT_EQ(TextAt("countCoins"), "30");
  EXPECT_EQ(TextAt("countProgress/badge/trackNum"), "5");
  // A long wait shows that the level is held back for good and not merely opened late.
  Seconds(3.0f);
  EXPECT_EQ(allowed, 0);
  EXPECT_TRUE(AnalyticsEvents().empty());
  EXPECT_FALSE(panel.windowLoader->rateusWindow->gameObject().ActiveSelf());
}

// `saved` is the number of finished levels and `shown` whether the rating window comes up before
// the next one.
struct RateUsCase {
  int saved;
  bool shown;
};

class RateUsPrompt : public Panel, public ::testing::WithParamInterface<RateUsCase> {};

TEST_P(RateUsPrompt, ComesAtEveryThirdLevelAndTheLevelOpensWhenItCloses) {
  const RateUsCase c = GetParam();
  LevelPanel& panel = Open(Record(c.saved, 0, 0, true), LevelPanel::LevelSceneName(c.saved));
  int allowed = 0;
  panel.SetOnGameAllowed([&] { ++allowed; });
  Frames(1);
  const engine::GameObject& window = panel.windowLoader->rateusWindow->gameObject();
  EXPECT_EQ(window.ActiveSelf(), c.shown);
  const std::string start = "start:" + LevelPanel::ProgressionName(c.saved);
  // While the window is up neither the callback nor the start event may have happened; closing it
  // releases both. The other cases skip this block and must have opened in the first frame
  // already.
  if (c.shown) {
    EXPECT_EQ(allowed, 0);
    EXPECT_TRUE(AnalyticsEvents().empty());
    Seconds(0.5f);
    ASSERT_TRUE(PressButton("rateusWindow/cancelButton"));
    Seconds(1.0f);
  }
  // Both paths meet here and must have opened the level exactly once.
  EXPECT_EQ(allowed, 1);
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{start});
}

// Multiples of three ask, zero included; 1 and 5 do not.
INSTANTIATE_TEST_SUITE_P(SavedLevels, RateUsPrompt,
                         ::testing::Values(RateUsCase{0, true}, RateUsCase{3, true}, RateUsCase{6, true},
                                           RateUsCase{1, false}, RateUsCase{5, false}),
                         [](const ::testing::TestParamInfo<RateUsCase>& info) {
                           return "Saved" + std::to_string(info.param.saved);
                         });

TEST_F(Panel, ARatedGameOrTheFirstQuestionOfARunOpensAtOnce) {
  // Saved level 3 would bring up the window, so only this stored flag keeps it away. It is written
  // before the level opens so that it can be found in time.
  platform::PreferenceStore::Shared().SetString("rateus", R"({"Rated":true})");
  LevelPanel& rated = Open(Record(3, 0, 0, true), "Level 4");
  Frames(1);
  EXPECT_FALSE(rated.windowLoader->rateusWindow->gameObject().ActiveSelf());
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"start:level004"});
}

TEST_F(Panel, TheFirstStartEverOpensLevelOneAtOnce) {
  // A saved 0 does ask in RateUsPrompt. Here `firstAsk` is set and the tutorial has not been done,
  // and the level opens without a question.
  LevelPanel& panel = Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  EXPECT_FALSE(panel.windowLoader->rateusWindow->gameObject().ActiveSelf());
  EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"start:level001"});
  EXPECT_TRUE(panel.InnateTutorialRequired());
}

TEST_F(Panel, ProgressionNamesCarryTheLevelBeingPlayedInAtLeastThreeDigits) {
  // The number is the saved level plus one, padded with zeros to three digits and never cut: 999
  // gives level1000. A minus sign does not count as a digit, so -5 gives -4 and is written -004.
  const struct {
    int saved;
    const char* name;
  } cases[] = {{0, "level001"}, {8, "level009"}, {98, "level099"}, {99, "level100"}, {999, "level1000"},
               {1234, "level1235"}, {-5, "level-004"}};
  for (const auto& c : cases) EXPECT_EQ(LevelPanel::ProgressionName(c.saved), c.name);
}

TEST_F(Panel, TheLevelSceneCyclesThroughTheSixScenes) {
  // The scene number is the remainder of the saved level by six, plus one: 11 leaves 5 and gives
  // "Level 6", 12 leaves 0 and starts again at "Level 1".
  const struct {
    int saved;
    const char* scene;
  } cases[] = {{0, "Level 1"}, {1, "Level 2"}, {5, "Level 6"}, {6, "Level 1"}, {11, "Level 6"}, {12, "Level 1"}};
  for (const auto& c : cases) EXPECT_EQ(LevelPanel::LevelSceneName(c.saved), c.scene);
  // Checked before the negative values below, which do log this warning.
  EXPECT_FALSE(Logged(engine::LogType::Warning, "saved level"));
  // A damaged record still names a scene that exists.
  EXPECT_EQ(LevelPanel::LevelSceneName(-1), "Level 6");
  // In C++ -7 % 6 is -1, which would name a "Level 0"; brought into the range 0 to 5 it becomes 5,
  // the sixth scene.
  EXPECT_EQ(LevelPanel::LevelSceneName(-7), "Level 6");
  EXPECT_TRUE(Logged(engine::LogType::Warning, "saved level -1 is negative"));
}

TEST_F(Panel, StoredKeysBelowZeroAreWarnedLikeANegativeLevel) {
  // The record is opened all the same: a negative count leads to a warning, not to a refusal.
  Open(Record(1, 0, -3, true), "Level 2");
  Frames(1);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "LevelPanel: the saved keys -3 are below zero"));
}

TEST_F(Panel, AWinBooksAndSavesBeforeItsWindowThenTheCoinsRollTheBalanceAndTheNextLevelLoads) {
  LevelPanel& panel = Open(Record(2, 100, 1, true), "Level 3");
  Frames(1);
  panel.UpdateCoins(3);
  // UpdateCoins takes the run's total and not an increment: 3 and then 7 show 100 + 7, not 110.
  panel.UpdateCoins(7);
  EXPECT_EQ(TextAt("countCoins"), "107");  // shown on top of the balance, not booked
  EXPECT_EQ(Progress().Currency(), 100);
  // The reward becomes 7 coins times 11, which is 77, and the booked balance 100 + 77 = 177.
  panel.SetScoreMultiplier(11);

  // Starts as true, so the check below also fails if the save never calls the handler.
  bool windowUpAtSave = true;
  TAK::Main::Core::GameCore::Instance()->OnSave.Add(engine::Delegate<>::Keyed(this, [&] {
    windowUpAtSave = panel.win->ownAnim->GetBool("Appear");
  }));
  panel.PlayerWin(7);
  EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"start:level003", "complete:level003"}));
  EXPECT_EQ(Progress().Level(), 3);
  EXPECT_EQ(Progress().Currency(), 177);
  // The record already holds the new level and balance before any button is pressed, so leaving
  // the game at the result window loses nothing.
  EXPECT_EQ(StoredPlayer(), Record(3, 177, 1, true));
  EXPECT_FALSE(windowUpAtSave);
  EXPECT_TRUE(panel.win->ownAnim->GetBool("Appear"));
  // Gives the counter in the window time to arrive at the full reward.
  Seconds(1.6f);
  EXPECT_EQ(TextAt("win/panel/counter"), "77");

  // The balance waits for the first coin, then rolls from what it showed to the new one.
  level_ui_testing::LabelTrace balance(*engine::testkit::FindByPath("countCoins")->GetComponent<engine::Text>());
  ASSERT_TRUE(PressButton("win/panel/claimButton"));
  // Negative means not yet seen. The loop allows 300 frames, five seconds, for the coins to
  // arrive.
  float lastArrival = -1.0f;
  for (int i = 0; i < 300 && lastArrival < 0.0f; ++i) {
    Frames(1);
    balance.Look();
    // Both counts must be zero: with coins still to be spawned, none in flight would not mean that
    // the last one has landed.
    if (panel.win->CoinsLeft() == 0 && panel.win->CoinsUnspawned() == 0) lastArrival = engine::Time::Now();
  }
  ASSERT_GT(lastArrival, 0.0f);
  EXPECT_TRUE(LoadRequests().empty());
  ASSERT_TRUE(WaitForLoadRequest(2.0f));
  // The delay runs from the last coin and not from the press; 0.05 seconds allow for about three
  // frames.
  EXPECT_NEAR(engine::Time::Now() - lastArrival, LevelPanel::kWinReloadDelay, 0.05f);
  EXPECT_EQ(LoadRequests(), std::vector<std::string>{"Level 4"});
  // The old scene stays until CompleteTransition, so the label can be followed for two more
  // seconds until the roll has ended.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    balance.Look();
  }
  // The start, at least one step between and the end make three texts. The check is fatal because
  // shown[1] is read next.
  ASSERT_GE(balance.shown.size(), 3u);
  EXPECT_EQ(balance.shown.front(), "107");
  EXPECT_GT(std::stoi(balance.shown[1]), 107);
  EXPECT_EQ(balance.shown.back(), "177");

  // The next level shows the new progress, and asks for a rating first: 3 is a multiple of 3.
  CompleteTransition();
  EXPECT_EQ(ActiveSceneName(), "Level 4");
  Frames(2);
  EXPECT_EQ(TextAt("countProgress/badge/trackNum"), "4");
  EXPECT_EQ(TextAt("countCoins"), "177");
  EXPECT_TRUE(engine::FindObjectOfType<LevelPanel>()->windowLoader->rateusWindow->gameObject().ActiveSelf());
  // The latest event is still the old level's completion: the rating window is holding back the
  // new level's start.
  EXPECT_EQ(AnalyticsEvents().back(), "complete:level003");
}

TEST_F(Panel, ALossKeepsLevelAndCoinsSavesKeysAndTutorialAndReloadsTheSameLevel) {
  LevelPanel& panel = Open(Record(4, 40, 0, false), "Level 5");
  Frames(1);
  // These 12 coins are shown but never booked, so the record saved after the loss still says 40.
  panel.UpdateCoins(12);
  panel.KeyCollected();
  EXPECT_EQ(Progress().Keys(), 1);  // booked at once
  EXPECT_EQ(LitSlots(panel), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(StoredPlayer(), "");          // and stored when the level ends
  // Marking the tip as final and then dismissing it completes the tutorial, which is why the saved
  // record below ends in true.
  panel.SetFinalTutorial(true);
  panel.DismissTutorial();

  bool windowUpAtSave = true;
  TAK::Main::Core::GameCore::Instance()->OnSave.Add(engine::Delegate<>::Keyed(this, [&] {
    windowUpAtSave = panel.lose->ownAnim->GetBool("Appear");
  }));
  panel.PlayerLoss();
  EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"start:level005", "fail:level005"}));
  EXPECT_EQ(StoredPlayer(), Record(4, 40, 1, true));
  EXPECT_FALSE(windowUpAtSave);
  EXPECT_TRUE(panel.lose->ownAnim->GetBool("Appear"));

  Seconds(1.0f);  // the hit reads for a moment, then the window pops in
  ASSERT_TRUE(PressButton("lose/panel/dismissButton"));
  const float dismissed = engine::Time::Now();
  // A second press must not ask for a second load. Its result is not asserted, as the button need
  // not accept it.
  PressButton("lose/panel/dismissButton");
  ASSERT_TRUE(WaitForLoadRequest(1.0f));
  EXPECT_NEAR(engine::Time::Now() - dismissed, LevelPanel::kLossReloadDelay, 0.05f);
  // Waits past the delay so that a second request, if the extra press had caused one, would be in
  // the list by now.
  Seconds(1.0f);
  EXPECT_EQ(LoadRequests(), std::vector<std::string>{"Level 5"});
  CompleteTransition();
  Frames(2);
  // The key offered again by the reloaded level is a second one; the first stays booked.
  EXPECT_EQ(LitSlots(*engine::FindObjectOfType<LevelPanel>()), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(TextAt("countCoins"), "40");
  // Four is no multiple of three, so the reloaded level opens without a question and reports its
  // start again.
  EXPECT_EQ(AnalyticsEvents().back(), "start:level005");
}

// `scene` is the one that must be requested when the level after `saved` finished ones ends as
// `won` says.
struct ResultCase {
  int saved;
  bool won;
  const char* scene;
};

class NextScene : public Panel, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(NextScene, IsTheNextLevelAfterAWinAndTheSameAfterALoss) {
  const ResultCase c = GetParam();
  LevelPanel& panel = Open(Record(c.saved, 10, 0, true), LevelPanel::LevelSceneName(c.saved));
  Frames(1);
  if (c.won) {
    // No coins, so the balance of 10 must come through unchanged, yet the claim button still has
    // to be pressed before the next scene is asked for.
    panel.PlayerWin(0);
    Seconds(0.6f);
    ASSERT_TRUE(PressButton("win/panel/claimButton"));
  } else {
    panel.PlayerLoss();
    Seconds(1.0f);
    ASSERT_TRUE(PressButton("lose/panel/dismissButton"));
  }
  ASSERT_TRUE(WaitForLoadRequest(4.0f));
  EXPECT_EQ(LoadRequests(), std::vector<std::string>{c.scene});
  EXPECT_EQ(Progress().Currency(), 10);
}

// A win moves on by one, also across the end of the cycle: saved 5 becomes 6 and wraps to "Level
// 1". A loss keeps the number: 11 stays 11 and reloads "Level 6".
INSTANTIATE_TEST_SUITE_P(Results, NextScene,
                         ::testing::Values(ResultCase{1, true, "Level 3"}, ResultCase{5, true, "Level 1"},
                                           ResultCase{4, false, "Level 5"}, ResultCase{11, false, "Level 6"}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                           return std::string(info.param.won ? "Win" : "Loss") + "AtSaved" +
                                  std::to_string(info.param.saved);
                         });

// `reward` is what must be booked and shown for these coins and this multiplier.
struct RewardCase {
  int multiplier;  // 0: no floor reached
  int coins, reward;
};

class Reward : public Panel, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Reward, IsTheCoinsTimesTheFloorsMultiplierAndOneWithoutAFloor) {
  const RewardCase& c = GetParam();
  LevelPanel& panel = Open(Record(1, 50, 0, true), "Level 2");
  Frames(1);
  // With 0 the setter is not called at all, so this case tests the panel's own starting
  // multiplier: 5 coins pay 5.
  if (c.multiplier > 0) panel.SetScoreMultiplier(c.multiplier);
  panel.PlayerWin(c.coins);
  EXPECT_EQ(Progress().Currency(), 50 + c.reward);
  Seconds(1.6f);
  EXPECT_EQ(TextAt("win/panel/counter"), std::to_string(c.reward));
}

// No floor, a floor with coins, and a floor without any, where the multiplier has nothing to work
// on and the reward is 0.
INSTANTIATE_TEST_SUITE_P(Floors, Reward,
                         ::testing::Values(RewardCase{0, 5, 5}, RewardCase{11, 7, 77}, RewardCase{3, 0, 0}),
                         [](const ::testing::TestParamInfo<RewardCase>& info) {
                           return TAK::Common::StringFormat::Format("x{0}Of{1}", info.param.multiplier, info.param.coins);
                         });

TEST_F(Panel, OnlyTheFinalTipCompletesTheTutorial) {
  LevelPanel& panel = Open(Record(1, 0, 0, false), "Level 2");
  Frames(1);
  EXPECT_TRUE(panel.InnateTutorialRequired());
  panel.SetTutorial("HOLD TO SWING");
  EXPECT_EQ(TextAt("tutorial"), "HOLD TO SWING");
  EXPECT_TRUE(panel.tutorial->ownAnim->GetBool("Appear"));
  // The first tip was never marked as final, so its dismissal hides the box and leaves the
  // tutorial required.
  panel.DismissTutorial();
  EXPECT_FALSE(panel.tutorial->ownAnim->GetBool("Appear"));
  EXPECT_TRUE(panel.InnateTutorialRequired());
  panel.SetTutorial("RELEASE TO JUMP");
  panel.SetFinalTutorial(true);
  EXPECT_TRUE(panel.InnateTutorialRequired());  // completed by the dismissal, not by the tip
  panel.DismissTutorial();
  EXPECT_FALSE(panel.InnateTutorialRequired());
  EXPECT_TRUE(Progress().TutorialStart());
  EXPECT_FALSE(panel.tutorial->ownAnim->GetBool("Appear"));
  EXPECT_EQ(StoredPlayer(), "");  // stored with the level's end
}

// `final` marks the tip as the last one before it is shown, and `won` chooses how the level ends
// while the tip is still up.
struct TipCase {
  const char* tip;
  bool final;
  bool won;
};

class TipAtTheResult : public Panel, public ::testing::WithParamInterface<TipCase> {};

// The result hides the tip box, and only the box: a final tip left unanswered completes nothing.
TEST_P(TipAtTheResult, HidesTheBoxAndKeepsTheTutorialAsItWas) {
  const TipCase c = GetParam();
  LevelPanel& panel = Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  if (c.final) panel.SetFinalTutorial(true);
  panel.SetTutorial(c.tip);
  ASSERT_TRUE(panel.tutorial->ownAnim->GetBool("Appear"));
  if (c.won) {
    panel.PlayerWin(0);
  } else {
    panel.PlayerLoss();
  }
  EXPECT_FALSE(panel.tutorial->ownAnim->GetBool("Appear"));
  // Once a result is shown a new tip is ignored, so a late trigger in the level cannot put the box
  // over the window.
  panel.SetTutorial(c.tip);
  EXPECT_FALSE(panel.tutorial->ownAnim->GetBool("Appear")) << "no tip over a result window";
  EXPECT_TRUE(panel.InnateTutorialRequired());
  // The win stores level 1 and the loss level 0, but the tutorial flag stays false in both,
  // because nobody dismissed the tip.
  EXPECT_EQ(StoredPlayer(), Record(c.won ? 1 : 0, 0, 0, false));
}

INSTANTIATE_TEST_SUITE_P(Tips, TipAtTheResult,
                         ::testing::Values(TipCase{"HOLD TO SWING", false, false}, TipCase{"RELEASE TO JUMP", true, false},
                                           TipCase{"RELEASE TO JUMP", true, true}, TipCase{"HOLD TO CLIMB", false, true}),
                         [](const auto& info) {
                           std::string name = info.param.tip;
                           // Google Test accepts only letters, digits and underscores in a case
                           // name, so the spaces of the tip are replaced.
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name + (info.param.won ? "_AtAWin" : "_AtALoss");
                         });

TEST_F(Panel, FloorColoursComeFromTheBuildingAndAreBlackWithoutOne) {
  LevelPanel& panel = Open(Record(1, 0, 0, true), "Level 2");
  Frames(1);
  // Without a building there is no list to index, so even -1 is answered with black.
  for (int floor : {-1, 0, 3}) EXPECT_EQ(panel.GetFloorColor(floor), engine::Color::black());
  auto* building = engine::GameObject::Create("building")->AddComponent<Varko::Environment::Finisher::Building>();
  building->colors = {engine::Color::red(), engine::Color::green()};
  panel.SetBuilding(building);
  EXPECT_EQ(panel.GetFloorColor(0), engine::Color::red());
  EXPECT_EQ(panel.GetFloorColor(1), engine::Color::green());
  // Without a character the progress bar never starts.
  Frames(5);
  EXPECT_FLOAT_EQ(panel.countProgress->trackView->FillAmount(), 0.0f);
}

// The parameter is true when the building is handed over first and false when the character is.
class Tracking : public Panel, public ::testing::WithParamInterface<bool> {};

TEST_P(Tracking, StartsWhenTheSecondOfCharacterAndBuildingArrives) {
  const bool buildingFirst = GetParam();
  LevelPanel& panel = Open(Record(1, 0, 0, true), "Level 2");
  Frames(1);
  engine::GameObject* character = engine::GameObject::Create("character");
  auto* building = engine::GameObject::Create("building")->AddComponent<Varko::Environment::Finisher::Building>();
  // Both objects share x and y, so the distance between them is simply the difference in z.
  building->transform().SetPosition({0.0f, 10.0f, 200.0f});
  character->transform().SetPosition({0.0f, 10.0f, 0.0f});
  if (buildingFirst) panel.SetBuilding(building);
  else panel.SetPlayer(&character->transform());
  // One of the two alone measures nothing.
  character->transform().SetPosition({0.0f, 10.0f, 40.0f});
  // The character has moved from 0 to 40 by now, and the bar must not count that stretch.
  Frames(3);
  EXPECT_FLOAT_EQ(panel.countProgress->trackView->FillAmount(), 0.0f);
  if (buildingFirst) panel.SetPlayer(&character->transform());
  else panel.SetBuilding(building);
  // Measured from where the character stands now: 160 to go.
  character->transform().SetPosition({0.0f, 10.0f, 120.0f});
  Frames(3);
  // Tracking began at z 40 with 160 to go; at 120 the character has covered 80 of them, which is
  // 0.5. Measured from its first place at 0 the bar would show 120 / 200 = 0.6.
  EXPECT_NEAR(panel.countProgress->trackView->FillAmount(), 0.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Orders, Tracking, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BuildingFirst" : "CharacterFirst");
                         });

}  // namespace
