#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/templates/FlyingCoinTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/CoinFlying.h"
#include "game/level_ui/LevelLose.h"
#include "game/level_ui/LevelWin.h"
#include "tests/game/level_ui/LevelUiWorld.h"

using Varko::UI::CoinFlying;

namespace {

// Notes, in every physics step, the coins that have appeared since the last one.
class CoinWatch : public engine::Behaviour {
 public:
  void FixedUpdate() override {
    ++step;
    for (CoinFlying* coin : engine::FindObjectsOfType<CoinFlying>()) {
      if (spawnStep.emplace(coin->InstanceId(), step).second) spawnOrder.push_back(step);
    }
  }
  int step = 0;
  std::map<uint64_t, int> spawnStep;
  std::vector<int> spawnOrder;  // the step of each new coin, in order
};

class Win : public level_ui_testing::LevelUiWorld {
 protected:
  void Show(int reward) {
    hud.win->ShowWindow(
        reward, hud.countCoins->GetWorldIconPosition(), [this] {
          ++dismissed;
          leftAtDismiss = hud.win->CoinsLeft();
          unspawnedAtDismiss = hud.win->CoinsUnspawned();
        },
        [this] {
          ++arrivals;
          unspawnedAtFirst = hud.win->CoinsUnspawned();
        });
  }
  // Shown, appeared, claimed; then frames until the window reports it is done.
  CoinWatch& ClaimAndWait(int reward) {
    Show(reward);
    Seconds(0.5f);
    auto* watch = engine::GameObject::Create("watch")->AddComponent<CoinWatch>();
    EXPECT_TRUE(PressButton("win/panel/claimButton"));
    for (int i = 0; i < 600 && dismissed == 0; ++i) Frames(1);
    return *watch;
  }
  int dismissed = 0, arrivals = 0;
  int unspawnedAtFirst = -1, leftAtDismiss = -1, unspawnedAtDismiss = -1;
};

struct ShowerCase {
  int reward, coins;
};

class Shower : public Win, public ::testing::WithParamInterface<ShowerCase> {};

TEST_P(Shower, HasOneCoinPerThreeRewardCoinsFromOneToThirty) {
  const ShowerCase c = GetParam();
  CoinWatch& watch = ClaimAndWait(c.reward);
  ASSERT_EQ(dismissed, 1);
  ASSERT_EQ(static_cast<int>(watch.spawnOrder.size()), c.coins);
  // The first coin comes at the first physics step after the claim, the others at least 1/N s
  // apart in whole steps, and the last within a little over a second.
  EXPECT_EQ(watch.spawnOrder.front(), 1);
  const float step = engine::Time::FixedDeltaTime();
  for (size_t i = 1; i < watch.spawnOrder.size(); ++i) {
    EXPECT_GE((watch.spawnOrder[i] - watch.spawnOrder[i - 1]) * step, 1.0f / static_cast<float>(c.coins) - 1e-4f);
  }
  EXPECT_LE((watch.spawnOrder.back() - 1) * step, 1.2f);
  // One arrival rolled the balance; the window ended when every coin had been made and had come.
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(leftAtDismiss, 0);
  EXPECT_EQ(unspawnedAtDismiss, 0);
  Seconds(2.0f);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(engine::FindObjectsOfType<CoinFlying>().empty());  // each coin goes after it arrived
}

INSTANTIATE_TEST_SUITE_P(Rewards, Shower,
                         ::testing::Values(ShowerCase{0, 1}, ShowerCase{1, 1}, ShowerCase{2, 1}, ShowerCase{45, 15},
                                           ShowerCase{77, 25}, ShowerCase{90, 30}, ShowerCase{1000, 30}),
                         [](const ::testing::TestParamInfo<ShowerCase>& info) {
                           return "Reward" + std::to_string(info.param.reward);
                         });

TEST_F(Win, TheFirstArrivalComesWhileCoinsAreStillToBeMadeAndTheWindowWaitsForTheLast) {
  ClaimAndWait(90);
  ASSERT_EQ(arrivals, 1);
  EXPECT_GT(unspawnedAtFirst, 0);
  EXPECT_EQ(dismissed, 1);
}

TEST_F(Win, ClaimingOverAndOverSendsOneShower) {
  Show(45);
  Seconds(0.5f);
  auto* watch = engine::GameObject::Create("watch")->AddComponent<CoinWatch>();
  TapOn("win/panel/claimButton");
  EXPECT_TRUE(hud.win->CoinsClaimed());
  for (int i = 0; i < 3; ++i) {
    TapOn("win/panel/claimButton");
    Seconds(0.2f);
  }
  for (int i = 0; i < 600 && dismissed == 0; ++i) Frames(1);
  hud.win->Dismiss();
  Seconds(2.0f);
  EXPECT_EQ(watch->spawnOrder.size(), 15u);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(Win, AClaimBeforeTheWindowShowsDoesNothing) {
  EXPECT_FALSE(PressButton("win/panel/claimButton"));  // hidden controls cannot be touched
  hud.win->Dismiss();
  EXPECT_FALSE(hud.win->CoinsClaimed());
  Seconds(1.0f);
  EXPECT_TRUE(engine::FindObjectsOfType<CoinFlying>().empty());
  // The real window then closes as it should.
  ClaimAndWait(9);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(Win, TheRewardRollsUpFromZeroOnceTheWindowHasAppeared) {
  engine::Text* reward = Label("win/panel/counter");
  ASSERT_NE(reward, nullptr);
  Show(77);
  level_ui_testing::LabelTrace trace(*reward);
  Seconds(0.3f);
  trace.Look();
  EXPECT_EQ(trace.shown, std::vector<std::string>{"0"});  // still appearing
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    trace.Look();
  }
  EXPECT_EQ(trace.shown.back(), "77");
  EXPECT_GT(trace.shown.size(), 10u);
  EXPECT_TRUE(hud.win->ownAnim->IsInState("Shown"));
}

TEST_F(Win, TheRewardShowsHowItIsMadeUntilItRollsToTheSumAndNeverABareZero) {
  engine::Text* reward = Label("win/panel/counter");
  ASSERT_NE(reward, nullptr);
  hud.win->SetResult(12, 5, 2);
  Show(60);
  level_ui_testing::LabelTrace trace(*reward);
  Seconds(0.3f);
  trace.Look();
  EXPECT_EQ(trace.shown, std::vector<std::string>{"12 x5"});  // still appearing: the roll waits
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    trace.Look();
  }
  EXPECT_EQ(trace.shown.back(), "60");
  EXPECT_GT(trace.shown.size(), 10u);
  for (const std::string& text : trace.shown) EXPECT_NE(text, "0");
  // The roll goes on from the coins, not from nothing.
  EXPECT_GE(std::stoi(trace.shown[1]), 12);
  EXPECT_LE(std::stoi(trace.shown[1]), 20);
}

TEST_F(Win, TheStarsEarnedPopInLitAndTheOthersStayDimmed) {
  ASSERT_EQ(hud.win->stars.size(), 3u);
  hud.win->SetResult(10, 4, 2);
  Show(40);
  Seconds(0.3f);  // appearing: the earned stars wait for their pop
  EXPECT_EQ(hud.win->stars[0]->transform().LocalScale().x, 0.0f);
  EXPECT_EQ(hud.win->stars[2]->transform().LocalScale().x, 1.0f);
  // Each earned star bursts into sparks as it pops; the dimmed one never does.
  ASSERT_EQ(hud.win->starSparks.size(), 3u);
  std::vector<bool> burst(3, false);
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    for (size_t i = 0; i < 3; ++i) burst[i] = burst[i] || hud.win->starSparks[i]->ActiveSelf();
  }
  EXPECT_EQ(burst, (std::vector<bool>{true, true, false}));
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(hud.win->starSparks[i]->ActiveSelf());
    EXPECT_FLOAT_EQ(hud.win->stars[i]->transform().LocalScale().x, 1.0f);
    const auto* image = hud.win->stars[i]->GetComponentInChildren<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Color(), i < 2 ? hud.win->starLit : hud.win->starDim);
  }
}

TEST_F(Win, TheBalanceChipIsLiftedAboveTheBackdropWhileTheCoinsLand) {
  ASSERT_TRUE(hud.win->balanceChip);
  Show(30);
  Seconds(0.6f);
  EXPECT_NE(hud.win->balanceChip->Parent(), hud.win->transform().Parent());  // inside the HUD, below the window
  TapOn("win/panel/claimButton");
  engine::Transform* canvas = hud.win->transform().Parent();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(hud.win->balanceChip->Parent(), canvas);
  EXPECT_GT(hud.win->balanceChip->GetSiblingIndex(), hud.win->transform().GetSiblingIndex());
  // Where it was: the HUD stretches over the whole canvas, so it keeps its place.
  EXPECT_EQ(hud.win->balanceChip->gameObject().Name(), "coinsChip");
}

// Where `object` comes in a depth-first walk of the hierarchy under `root`, which is the order the
// canvas draws in; -1 when it is not there.
int DrawOrder(const engine::Transform& root, const engine::Transform& object) {
  int next = 0;
  const std::function<int(const engine::Transform&)> walk = [&](const engine::Transform& at) {
    if (&at == &object) return next;
    ++next;
    for (int i = 0; i < at.ChildCount(); ++i) {
      if (const int found = walk(*at.GetChild(i)); found >= 0) return found;
    }
    return -1;
  };
  return walk(root);
}

// The coins of a claim rise past the end of the window's title; it is drawn over them, so they
// never hide a letter of it.
TEST_F(Win, TheCoinsFlyUnderTheTitle) {
  Show(90);
  Seconds(0.5f);
  const engine::Transform& canvas = *hud.win->transform().Parent();
  const engine::Transform& title = Label("win/panel/title")->transform();
  ASSERT_GE(DrawOrder(canvas, title), 0);
  ASSERT_TRUE(PressButton("win/panel/claimButton"));
  int seen = 0;
  for (int i = 0; i < 600 && dismissed == 0; ++i) {
    Frames(1);
    for (CoinFlying* coin : engine::FindObjectsOfType<CoinFlying>()) {
      const int order = DrawOrder(canvas, coin->transform());
      ASSERT_GE(order, 0);
      EXPECT_LT(order, DrawOrder(canvas, title));
      ++seen;
    }
  }
  EXPECT_EQ(dismissed, 1);
  EXPECT_GT(seen, 100);
}

TEST(WinStars, OneBelowAThirdOfTheFloorsTwoBelowTheRoofThreeOnIt) {
  struct Case {
    int reached, floors;
    bool roof;
    int stars;
  };
  for (const Case& c : {Case{0, 12, false, 1}, Case{3, 12, false, 1}, Case{4, 12, false, 2}, Case{12, 12, false, 2},
                        Case{12, 12, true, 3}, Case{2, 10, true, 3}, Case{0, 0, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.reached << "/" << c.floors << (c.roof ? " roof" : ""));
    EXPECT_EQ(Varko::UI::LevelWin::StarsFor(c.reached, c.floors, c.roof), c.stars);
  }
  EXPECT_EQ(Varko::UI::LevelWin::MakingLabel(12, 5), "12 x5");
}

class Coin : public level_ui_testing::LevelUiWorld {
 protected:
  CoinFlying* MakeCoin(engine::Vector3 at) {
    engine::GameObject* object = engine::Instantiate(engine::Resources::LoadTemplate(content::kFlyingCoinTemplatePath), at,
                                                     engine::Quaternion::identity(), &canvasObject->transform());
    return object ? object->GetComponent<CoinFlying>() : nullptr;
  }
  int arrived = 0;
};

TEST_F(Coin, ACoinWithinReachOfItsTargetFinishesAtItsFirstStep) {
  CoinFlying* coin = MakeCoin({200.0f, 300.0f, 0.0f});
  ASSERT_NE(coin, nullptr);
  coin->StartFlight({200.0f + coin->targetRadius * 0.5f, 300.0f, 0.0f}, [this] { ++arrived; });
  Frames(2);
  EXPECT_FALSE(coin->FlightOngoing());
  EXPECT_FALSE(coin->ownAnim->GetBool("Appear"));
  EXPECT_FLOAT_EQ(coin->transform().Position().x, 200.0f);  // it did not move
}

TEST_F(Coin, ACoinNeverHopsAcrossItsTarget) {
  CoinFlying* coin = MakeCoin({100.0f, 100.0f, 0.0f});
  ASSERT_NE(coin, nullptr);
  coin->targetRadius = 0.0f;
  const engine::Vector3 target{170.0f, 151.0f, 0.0f};  // not a whole number of steps away
  coin->StartFlight(target, [this] { ++arrived; });
  for (int i = 0; i < 120 && coin->FlightOngoing(); ++i) Frames(1);
  EXPECT_FALSE(coin->FlightOngoing());
  EXPECT_FLOAT_EQ(coin->transform().Position().x, target.x);
  EXPECT_FLOAT_EQ(coin->transform().Position().y, target.y);
}

TEST_F(Coin, TheArrivalIsTheEndOfTheHideAnimationAndTheCoinGoesASecondAfterFinishing) {
  CoinFlying* coin = MakeCoin({100.0f, 100.0f, 0.0f});
  ASSERT_NE(coin, nullptr);
  const engine::Ref<engine::GameObject> object(&coin->gameObject());
  coin->StartFlight({400.0f, 800.0f, 0.0f}, [this] { ++arrived; });
  Seconds(0.3f);
  EXPECT_EQ(arrived, 0);  // appearing fires nothing
  ASSERT_TRUE(coin->FlightOngoing());
  coin->FinishFlight();
  const float finished = engine::Time::Now();
  coin->FinishFlight();  // a second finish changes nothing
  float arrivedAt = -1.0f;
  while (object && engine::Time::Now() - finished < 2.0f) {
    Frames(1);
    if (arrived > 0 && arrivedAt < 0.0f) arrivedAt = engine::Time::Now();
  }
  EXPECT_EQ(arrived, 1);
  EXPECT_GT(arrivedAt - finished, 0.0f);
  EXPECT_LT(arrivedAt - finished, CoinFlying::kDestroyDelay);
  EXPECT_FALSE(object);
  EXPECT_NEAR(engine::Time::Now() - finished, CoinFlying::kDestroyDelay, 0.05f);
}

class Lose : public level_ui_testing::LevelUiWorld {};

TEST_F(Lose, TheWindowSaysHowFarAlongTheCourseTheRunGot) {
  struct Case {
    float share;
    const char* label;
  };
  for (const Case& c : {Case{0.0f, "0 %"}, Case{0.724f, "72 %"}, Case{0.999f, "99 %"}, Case{1.0f, "100 %"},
                        Case{-0.2f, "0 %"}, Case{1.7f, "100 %"}}) {
    SCOPED_TRACE(c.share);
    hud.lose->SetProgress(c.share);
    ASSERT_TRUE(hud.lose->progressText);
    EXPECT_EQ(hud.lose->progressText->text(), c.label);
  }
}

TEST_F(Lose, TheWindowIsDismissedOnce) {
  int dismissed = 0;
  EXPECT_FALSE(PressButton("lose/panel/dismissButton"));
  hud.lose->Dismiss();  // nothing to report yet
  hud.lose->ShowWindow([&] { ++dismissed; });
  EXPECT_TRUE(hud.lose->ownAnim->GetBool("Appear"));
  // The hit reads for a moment before the window appears: nothing to press until then.
  Seconds(0.4f);
  EXPECT_FALSE(PressButton("lose/panel/dismissButton"));
  EXPECT_EQ(dismissed, 0);
  Seconds(0.6f);
  TapOn("lose/panel/dismissButton");
  EXPECT_EQ(dismissed, 1);
  TapOn("lose/panel/dismissButton");
  hud.lose->Dismiss();
  EXPECT_EQ(dismissed, 1);
}

}  // namespace
