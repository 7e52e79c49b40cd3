#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/templates/CameraRig.h"
#include "content/world/Obstacles.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/level_ui/CoinCounter.h"
#include "game/level_ui/LevelWin.h"
#include "game/player/PlayerCamera.h"
#include "game/boot/WindowLoader.h"
#include "game/services/GDPRWindow.h"
#include "game/services/RateUsWindow.h"
#include "game/player/EnergyCounter.h"
#include "game/player/Grabbable.h"
#include "game/world/Building.h"
#include "support/VectorNear.h"
#include "tests/game/player/ClimberLevelFixture.h"

using engine::Vector3;
using Varko::Player::HookState;

namespace {

// The climber in a level scene with its level panel; a grab point ahead and up.
class ClimberInLevel : public player_testing::ClimberLevelFixture {
 protected:
  void SetUp() override {
    ClimberLevelFixture::SetUp();
    grabPoints = {{0.0f, 26.0f, 8.0f}};
  }
};

TEST_F(ClimberInLevel, TheFirstRunTeachesTapThenHoldInAFrozenWorldThenRelease) {
  Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  EXPECT_TRUE(core->ControlAllowed());
  EXPECT_EQ(Tip(), "TAP TO START");

  // The first tap only drops the climber.
  Press();
  Release();
  EXPECT_TRUE(body->UseGravity());
  EXPECT_EQ(hook->ownState, HookState::Untargeted);
  EXPECT_EQ(Tip(), "");
  Seconds(0.5f);
  EXPECT_EQ(Tip(), "HOLD TO SWING");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0001f);
  // The world all but stands still until the next press.
  const Vector3 at = body->Position();
  RealSeconds(2.0f);
  testing_support::ExpectNear(body->Position(), at, 1e-3f);

  Press();
  EXPECT_EQ(hook->ownState, HookState::Approaching);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Tip(), "");
  Seconds(0.5f);
  EXPECT_EQ(Tip(), "RELEASE TO JUMP");
  EXPECT_FALSE(Progress().TutorialStart());
  Release();
  EXPECT_EQ(Tip(), "");
  EXPECT_TRUE(Progress().TutorialStart()) << "the last tip dismissed completes the tutorial";
}

TEST_F(ClimberInLevel, APressBeforeTheSwingTipShowsShootsAndNeedsNoFreeze) {
  grabPoints.push_back({0.0f, 4.0f, 8.0f});  // still in reach after the fall
  Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  Press();
  Release();
  Frames(10);
  Press();  // before "HOLD TO SWING", and held: a player who keeps holding must not fall
  EXPECT_EQ(hook->ownState, HookState::Approaching) << "the early press shoots";
  Seconds(1.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "no freeze mid-swing";
  EXPECT_NE(hook->ownState, HookState::Untargeted) << "still on the rope";
  EXPECT_EQ(Tip(), "RELEASE TO JUMP");
  EXPECT_FALSE(Progress().TutorialStart());
  Release();
  EXPECT_EQ(Tip(), "");
  EXPECT_TRUE(Progress().TutorialStart());
}

TEST_F(ClimberInLevel, APressBeforeTheReleaseTipShowsShootsAndKeepsThatTip) {
  grabPoints.push_back({0.0f, 4.0f, 8.0f});
  Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  Press();
  Release();
  Frames(10);
  Press();
  EXPECT_EQ(hook->ownState, HookState::Approaching);
  Release();
  Frames(5);
  // A press before "RELEASE TO JUMP" shows does not cancel that tip: it shoots as any other, and
  // the release after the tip completes the tutorial.
  Press();
  EXPECT_NE(hook->ownState, HookState::Untargeted) << "the quick second press shoots";
  Seconds(1.0f);
  EXPECT_EQ(Tip(), "RELEASE TO JUMP");
  EXPECT_FALSE(Progress().TutorialStart());
  Release();
  EXPECT_EQ(Tip(), "");
  EXPECT_TRUE(Progress().TutorialStart());
}

TEST_F(ClimberInLevel, AFingerStillDownWhenTheSwingTipIsDueAnswersIt) {
  Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  Press();  // and held
  EXPECT_EQ(hook->ownState, HookState::Untargeted) << "the first tap only drops";
  Seconds(0.6f);
  EXPECT_NE(Tip(), "HOLD TO SWING") << "not told to hold while holding";
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_NE(hook->ownState, HookState::Untargeted) << "the hold shoots";
  Seconds(0.5f);
  EXPECT_EQ(Tip(), "RELEASE TO JUMP");
  Release();
  EXPECT_TRUE(Progress().TutorialStart());
}

TEST_F(ClimberInLevel, TheFirstGrabPointIsMarkedFromTheStartOnceTheLevelOpens) {
  Open(Record(1, 0, 0, true), "Level 2");
  Frames(2);
  ASSERT_TRUE(core->ControlAllowed());
  const auto* point = engine::FindObjectOfType<Varko::Environment::Grabbable>();
  ASSERT_NE(point, nullptr);
  EXPECT_TRUE(point->animIndicator->GetBool("Appear")) << "marked before the first shot";
  Press();
  EXPECT_FALSE(point->animIndicator->GetBool("Appear")) << "the shot takes it";
}

TEST_F(ClimberInLevel, BehindTheRateUsWindowNothingIsMarked) {
  Open(Record(3, 0, 0, true), "Level 4");
  Frames(2);
  ASSERT_FALSE(core->ControlAllowed());
  const auto* point = engine::FindObjectOfType<Varko::Environment::Grabbable>();
  EXPECT_FALSE(point->animIndicator->GetBool("Appear"));
}

TEST_F(ClimberInLevel, ATipDueAfterADeathDoesNothing) {
  Open(Record(0, 0, 0, false), "Level 1", /*firstAsk=*/true);
  Frames(1);
  Press();
  Release();
  Frames(10);
  core->Death();
  Seconds(1.0f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the reload does not crawl";
  EXPECT_NE(Tip(), "HOLD TO SWING");
}

TEST_F(ClimberInLevel, OnceTheTutorialIsDoneTheFirstPressDropsAndShoots) {
  Open(Record(1, 0, 0, true), "Level 2");
  Frames(1);
  Press();
  EXPECT_TRUE(body->UseGravity());
  EXPECT_EQ(hook->ownState, HookState::Approaching);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  Seconds(1.0f);
  EXPECT_EQ(Tip(), "");
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ClimberInLevel, APressAndAReleaseInOneFrameShootAndLetGoAtOnce) {
  Open(Record(1, 0, 0, true), "Level 2");
  Frames(1);
  std::vector<std::string> events;
  hook->OnHookFire([&] { events.push_back("fire"); });
  hook->OnHookRelease([&] { events.push_back("release"); });
  input.Press({270.0f, 480.0f});
  input.Release();
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"fire", "release"}));
  EXPECT_EQ(hook->ownState, HookState::Untargeted);
  EXPECT_TRUE(body->UseGravity());
}

TEST_F(ClimberInLevel, BehindTheRateUsWindowATapNeitherDropsNorShoots) {
  Open(Record(3, 0, 0, true), "Level 4");
  Frames(1);
  ASSERT_TRUE(panel->windowLoader->rateusWindow->gameObject().ActiveSelf());
  Press();
  Release();
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(hook->ownState, HookState::Untargeted);
  Seconds(0.5f);
  ASSERT_TRUE(PressButton("rateusWindow/cancelButton"));
  Seconds(1.0f);
  EXPECT_TRUE(core->ControlAllowed());
  Press();
  EXPECT_TRUE(body->UseGravity());
}

// A window of the window set opened over a level in play: while it is open no press on it, on its
// backdrop or its panel, reaches the climber; once it has closed the next press does.
class ClimberUnderAWindow : public ClimberInLevel {
 protected:
  void PressesStayOnTheWindow(void (TAK::WindowLoader::*show)(TAK::Action), const char* closeButton) {
    // Screen pixels of 540x960, origin bottom-left: above, beside and below the panel, and on the
    // panel between its text and its buttons.
    const engine::Vector2 presses[] = {{270.0f, 900.0f}, {15.0f, 480.0f}, {270.0f, 60.0f}, {270.0f, 470.0f}};
    Open(Record(1, 0, 0, true), "Level 2");
    Frames(1);
    ASSERT_TRUE(core->ControlAllowed());
    bool closed = false;
    (panel->windowLoader.Get()->*show)([&] { closed = true; });
    Seconds(0.6f);
    PressesStayOffTheClimber({std::begin(presses), std::end(presses)});
    ASSERT_TRUE(PressButton(closeButton));
    Seconds(1.0f);
    ASSERT_TRUE(closed);
    input.Press(presses[0]);
    Frames(1);
    EXPECT_TRUE(body->UseGravity()) << "the window is gone: the press is the climber's";
    EXPECT_EQ(hook->ownState, HookState::Approaching);
  }
};

TEST_F(ClimberUnderAWindow, TheRateUsWindowKeepsEveryPress) {
  PressesStayOnTheWindow(&TAK::WindowLoader::ShowRateUsWindow, "rateusWindow/cancelButton");
}

TEST_F(ClimberUnderAWindow, TheConsentWindowKeepsEveryPress) {
  PressesStayOnTheWindow(&TAK::WindowLoader::ShowGDPRWindow, "gdprWindow/submitButton");
}

TEST_F(ClimberInLevel, CoinsShowOnTheBalanceAndKeysAreBookedAtOnce) {
  Open(Record(1, 40, 1, true), "Level 2");
  Frames(1);
  for (int i = 0; i < 3; ++i) core->CoinPicked();
  core->KeyPicked();
  Seconds(1.0f);
  EXPECT_EQ(core->PurseCoins(), 3);
  EXPECT_EQ(panel->countCoins->ownText->text(), "43");
  EXPECT_EQ(Progress().Currency(), 40) << "coins are booked at the win";
  EXPECT_EQ(Progress().Keys(), 2);
}

TEST_F(ClimberInLevel, TheMeterTakesTheColourOfTheFloorTheEnergyWouldReach) {
  Open(Record(1, 0, 0, true), "Level 2");
  engine::GameObject* holder = engine::GameObject::Create("building");
  holder->SetActive(false);  // only its colours are asked for
  auto* building = holder->AddComponent<Varko::Environment::Finisher::Building>();
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  building->colors = {red, green, blue};
  panel->SetBuilding(building);
  Frames(1);
  struct Case {
    int energy;
    engine::Color color;
  };
  int given = 0;
  for (const Case& c : {Case{3, red}, Case{4, green}, Case{7, blue}, Case{30, blue}}) {
    for (; given < c.energy; ++given) core->BananaPicked();
    Seconds(4.0f);  // the bar fades 5 % of the way a physics step
    const engine::Color shown = core->energyMeter->ownFill->Color();
    EXPECT_NEAR(shown.r, c.color.r, 0.01f) << c.energy;
    EXPECT_NEAR(shown.g, c.color.g, 0.01f) << c.energy;
    EXPECT_NEAR(shown.b, c.color.b, 0.01f) << c.energy;
  }
}

TEST_F(ClimberInLevel, ALossIsReportedOnceHoweverOftenTheClimberDies) {
  Open(Record(1, 10, 0, true), "Level 2");
  Frames(1);
  core->Death();
  core->Death();
  core->Hurt({0.0f, 36.0f, 9.0f});
  Frames(2);
  EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"start:level002", "fail:level002"}));
  EXPECT_TRUE(panel->lose->gameObject().ActiveInHierarchy());
  EXPECT_EQ(Progress().Level(), 1);
}

TEST_F(ClimberInLevel, AHangIsBookedOnceExactlyThreeSecondsLaterWithTheCoinsTimesTheFloor) {
  Open(Record(2, 100, 0, true), "Level 3");
  Frames(1);
  for (int i = 0; i < 4; ++i) core->CoinPicked();
  int finished = 0;
  core->SetOnFinish([&] { ++finished; });
  core->StartClimbing();
  core->SetScoreMultiplier(3);
  Press();
  Frames(1);  // no energy: the first step up ends the climb
  ASSERT_TRUE(core->ownAnim->GetBool("Previctory"));
  EXPECT_EQ(finished, 1) << "the finish callback comes at the start of the wait";
  const float hungAt = engine::Time::Now();
  core->Victory();  // the roof in the same moment starts nothing more
  while (engine::Time::Now() < hungAt + 2.95f) Frames(1);
  EXPECT_EQ(Progress().Level(), 2);
  while (engine::Time::Now() < hungAt + 3.05f) Frames(1);
  EXPECT_EQ(Progress().Level(), 3);
  EXPECT_EQ(Progress().Currency(), 112);
  Seconds(5.0f);
  EXPECT_EQ(Progress().Level(), 3);
  EXPECT_EQ(Progress().Currency(), 112);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"start:level003", "complete:level003"}));
}

// The same with the street under the course: its top at y 0 and the zone that kills there.
class ClimberOverTheStreet : public ClimberInLevel {
 protected:
  void AddToLevel(content::LevelSceneParts& parts) override {
    ClimberInLevel::AddToLevel(parts);
    engine::GameObject* zones = engine::GameObject::Create("DeathZones");
    content::world::BuildDeathZone({{-60.0f, -50.0f}, {60.0f, 0.0f}}, zones->transform());
  }
  float Radius() const {
    return body->GetComponent<engine::SphereCollider>()->Radius() * core->transform().LossyScale().y;
  }
  void DieAndLieStill(bool inTheAir);
};

// The climber dies, by a hit in the air or by the street itself, and falls: the loss is booked the
// moment it dies, as ever, and it comes to lie still on the street's top under the lose window.
void ClimberOverTheStreet::DieAndLieStill(bool inTheAir) {
  Open(Record(1, 0, 0, true), "Level 2");
  Frames(1);
  Press();
  Release();
  if (inTheAir) {
    Seconds(0.3f);
    ASSERT_GT(body->Position().y, 10.0f);
    core->Hurt({0.0f, 36.0f, 9.0f});  // no energy: this hit kills
  } else {
    while (AnalyticsEvents().size() < 2 && engine::Time::Now() < 10.0f) Frames(1);
    EXPECT_LT(body->Position().y - Radius(), 0.5f) << "the street killed it";
  }
  EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"start:level002", "fail:level002"}));
  if (inTheAir) {
    EXPECT_FALSE(core->Grounded()) << "it falls first";
  }
  Seconds(3.0f);
  ASSERT_TRUE(core->Grounded());
  EXPECT_TRUE(panel->lose->gameObject().ActiveInHierarchy());
  EXPECT_NEAR(body->Position().y, Radius(), 1e-3f) << "it lies on the street's top";
  const Vector3 lying = body->Position();
  Seconds(5.0f);
  testing_support::ExpectNear(body->Position(), lying, 1e-4f);
  EXPECT_EQ(body->Velocity(), Vector3::zero());
  EXPECT_EQ(AnalyticsEvents().size(), 2u) << "one loss however long it lies there";
}

TEST_F(ClimberOverTheStreet, FallenIntoTheStreetItLiesStillOnIt) { DieAndLieStill(false); }

TEST_F(ClimberOverTheStreet, KilledInTheAirItFallsAndLiesStillOnTheStreet) { DieAndLieStill(true); }

// The same with the game's camera rig following the climber.
class ClimberWithTheRig : public ClimberInLevel {
 protected:
  Varko::Player::PlayerCamera* rig = nullptr;
  void AddToLevel(content::LevelSceneParts& parts) override {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetIsMainCamera(true);
    rig = parts.cameraRig = content::AddCameraRig(*camera, start);
    ClimberInLevel::AddToLevel(parts);
  }
  size_t ConfettiShown() const {
    return static_cast<size_t>(std::count_if(rig->confetti.begin(), rig->confetti.end(),
                                             [](const auto& piece) { return piece->ActiveSelf(); }));
  }
  void EndsWithConfettiFor(bool roof, int stars);
  size_t ConfettiFor(int stars) const {
    return static_cast<size_t>(
        std::count_if(rig->confettiStars.begin(), rig->confettiStars.end(), [stars](int s) { return s <= stars; }));
  }
};

// The climb's end rains as much confetti as the stars it earns, the stars the win window then
// shows: a hang with no floor reached one star's worth, the roof all of it.
void ClimberWithTheRig::EndsWithConfettiFor(bool roof, int stars) {
  Open(Record(2, 0, 0, true), "Level 3");
  Frames(1);
  ASSERT_FALSE(rig->confetti.empty());
  ASSERT_LT(ConfettiFor(1), rig->confetti.size()) << "one star shows less than all";
  EXPECT_EQ(ConfettiShown(), 0u);
  core->StartClimbing();
  if (roof) {
    core->Victory();
  } else {
    Press();
    Frames(1);  // no energy: the first step up ends the climb
    ASSERT_TRUE(core->ownAnim->GetBool("Previctory"));
  }
  EXPECT_EQ(ConfettiShown(), ConfettiFor(stars));
  Seconds(3.5f);
  ASSERT_TRUE(panel->win->gameObject().ActiveInHierarchy());
  EXPECT_EQ(panel->win->Stars(), stars);
  EXPECT_EQ(ConfettiShown(), ConfettiFor(stars)) << "nothing more, nothing less later";
}

TEST_F(ClimberWithTheRig, AHangBelowTheFloorsRainsOneStarsConfetti) { EndsWithConfettiFor(false, 1); }

TEST_F(ClimberWithTheRig, TheRoofRainsAllOfIt) { EndsWithConfettiFor(true, 3); }

}  // namespace
