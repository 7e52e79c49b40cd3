/*
 * Checks the energy readout a climber carries: its number, its bar, its colour, size and place,
 * and the canvas the game's content builds for it. SetUp hangs one meter on one climber; the tests
 * then set values or transforms and move time on with Steps. Text and fill follow SetValue at
 * once, while colour and position glide towards a goal by a twentieth of the remaining gap per
 * step, so what a check expects depends on how many steps ran before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/templates/EnergyMeter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/EnergyCounter.h"
#include "support/VectorNear.h"
#include "tests/game/player/PhysicsStepFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using testing_support::ExpectNear;
using Varko::Player::EnergyCounter;

namespace {

// A climber carrying the game's energy meter.
class Meter : public player_testing::PhysicsStepFixture {
 protected:
  GameObject* climber = nullptr;
  EnergyCounter* meter = nullptr;
  void SetUp() override {
    PhysicsStepFixture::SetUp();
    climber = MakeClimber();
    meter = content::AddEnergyMeter(*climber);
    // Fixed here so that the fill cases count against 20 whatever the content sets; 7.9 of 20 is
    // 0.395.
    meter->barMax = 20.0f;
  }
  void ExpectColorNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
  }
};

TEST_F(Meter, ShowsTheWholeEnergyNeverBelowZeroAndFillsItsShareOfTheBar) {
  struct Case {
    float value;
    const char* text;
    float fill;
  };
  // The text drops the fraction but the bar keeps it: 7.9 reads "7" and fills 0.395, not 0.35.
  // Above the maximum only the bar is capped, so 25 still reads "25" with a fill of 1.
  for (const Case& c : {Case{-0.4f, "0", 0.0f}, Case{0.0f, "0", 0.0f}, Case{7.9f, "7", 0.395f}, Case{10.0f, "10", 0.5f},
                        Case{25.0f, "25", 1.0f}}) {
    SCOPED_TRACE(c.value);
    meter->SetValue(c.value, Color::black());
    EXPECT_EQ(meter->ownText->text(), c.text);
    EXPECT_NEAR(meter->ownFill->FillAmount(), c.fill, 1e-5f);
  }
}

TEST_F(Meter, TheBarFadesFivePercentOfTheWayToItsColourEachStep) {
  const Color start = meter->ownFill->Color();
  const Color goal{0.9f, 0.2f, 0.1f, 1.0f};
  meter->SetValue(4.0f, goal);
  EXPECT_EQ(meter->ownFill->Color(), start) << "the colour changes in the physics step only";
  Steps(1);
  ExpectColorNear(meter->ownFill->Color(), Color::Lerp(start, goal, 0.05f));
  Steps(1);
  // The second step starts from the colour the first one left, so 0.95 * 0.95 = 0.9025 of the gap
  // remains, not 0.9.
  ExpectColorNear(meter->ownFill->Color(), Color::Lerp(Color::Lerp(start, goal, 0.05f), goal, 0.05f));
  // After 202 steps about 0.00003 of the gap is left, which is inside the 0.0001 tolerance. Far
  // fewer steps would fail the check, as the glide only nears its goal.
  Steps(200);
  ExpectColorNear(meter->ownFill->Color(), goal);
}

TEST_F(Meter, KeepsItsSizeInTheWorldWhileTheClimberScales) {
  struct Case {
    float climberScale;
    float innate;
  };
  for (const Case& c : {Case{1.9f, 1.0f}, Case{1.1f, 0.01f}, Case{1.0f, 0.02f}}) {
    SCOPED_TRACE(c.climberScale);
    GameObject* root = MakeClimber();
    GameObject* child = GameObject::Create("meter", &root->transform());
    // Set before the counter is added, because the counter takes its resting scale when it is
    // made.
    child->transform().SetLocalScale({c.innate, c.innate, c.innate});
    auto* counter = child->AddComponent<EnergyCounter>();
    root->transform().SetLocalScale({c.climberScale, c.climberScale, c.climberScale});
    counter->UpdateScale();
    // The local scale has to undo the parent's: 0.01 under a climber of 1.1 becomes about 0.00909,
    // and 0.00909 * 1.1 is 0.01 in the world again.
    const float k = c.innate / c.climberScale;
    ExpectNear(child->transform().LocalScale(), {k, k, k}, 1e-6f);
    ExpectNear(child->transform().LossyScale(), {c.innate, c.innate, c.innate}, 1e-6f);
  }
}

// Scales the meter from its own first frame, before the meter's first frame, as the controller
// does.
class EarlyScaler : public engine::Behaviour {
 public:
  engine::Ref<EnergyCounter> meter;
  int ExecutionOrder() const override { return -1000; }
  void Start() override { meter->UpdateScale(); }
};

TEST_F(Meter, TheRestingScaleIsTakenWhenTheMeterIsMadeSoAnEarlierFirstFrameFindsIt) {
  const float innate = meter->transform().LocalScale().x;
  climber->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  // Start runs in the first frame and not inside AddComponent, so the reference can still be set
  // here before Start uses it.
  climber->AddComponent<EarlyScaler>()->meter = meter;
  Steps(1);
  const float k = innate / 1.5f;
  ExpectNear(meter->transform().LocalScale(), {k, k, k}, 1e-6f);
  // A second call must divide the stored resting scale again, not the current one, which would
  // give innate / 2.25.
  meter->UpdateScale();
  ExpectNear(meter->transform().LocalScale(), {k, k, k}, 1e-6f);  // and it stays the resting scale
}

TEST_F(Meter, GlidesToItsAttachPointAndTheWallOffsetMovesItThreeUnitsAlongMinusZEachTime) {
  const Vector3 attach = meter->transform().LocalPosition();
  meter->WallOffset();
  meter->WallOffset();
  Steps(1);
  // Two calls add up to -6, and one step covers 5% of that, so the meter has moved by -0.3.
  ExpectNear(meter->transform().LocalPosition(), attach + Vector3{0, 0, -6} * 0.05f);
  Steps(300);
  ExpectNear(meter->transform().LocalPosition(), attach + Vector3{0, 0, -6}, 1e-3f);

  // The goal is held apart from the transform, so moving the meter by hand does not change where
  // it is heading.
  meter->transform().SetLocalPosition(attach);  // knocked off its point: it glides back
  Steps(1);
  ExpectNear(meter->transform().LocalPosition(), attach + Vector3{0, 0, -6} * 0.05f);
}

TEST_F(Meter, DisablingHidesTheMeter) {
  Steps(1);
  meter->DisableCounter();
  EXPECT_FALSE(meter->gameObject().ActiveInHierarchy());
  EXPECT_TRUE(climber->ActiveInHierarchy());
}

TEST_F(Meter, TheGamesMeterIsAWorldSpaceCanvasAboveTheClimberFacingTheCameraThatFillsAtTwentyEnergy) {
  auto* canvas = meter->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::WorldSpace);
  EXPECT_EQ(meter->transform().Parent(), &climber->transform());
  EXPECT_EQ(meter->gameObject().Name(), "energyMeter");
  // Made on a live climber, it keeps its place instead of fitting itself to the screen.
  Steps(1);
  const engine::Transform& t = meter->transform();
  EXPECT_GT(t.Position().y, climber->transform().Position().y + 1.0f);
  EXPECT_LT(t.LossyScale().x, 0.1f);
  ExpectNear(t.Forward(), {-1, 0, 0});  // along the camera's view, so it reads left to right
  ExpectNear(t.Right(), {0, 0, 1});
  // SetUp overwrites barMax on the fixture's meter, so only a newly made one can show the value
  // the content gives it.
  GameObject* root = MakeClimber();
  EXPECT_FLOAT_EQ(content::AddEnergyMeter(*root)->barMax, 20.0f);
}

}  // namespace
