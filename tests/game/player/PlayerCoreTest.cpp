#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/templates/CameraRig.h"
#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "game/player/PlayerCamera.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Text.h"
#include "game/player/EnergyCounter.h"
#include "game/player/TailPose.h"
#include "support/VectorNear.h"
#include "tests/game/player/ClimberFixture.h"

using engine::Vector3;
using Varko::Environment::Grabbable;
using Varko::Player::HookState;
using Varko::Player::PlayerCore;

namespace {

class CoreTest : public player_testing::ClimberFixture {
 protected:
  void SetUp() override {
    ClimberFixture::SetUp();
    MakeClimberAt({0.0f, 10.0f, 0.0f});
    Steps(1);
  }
  void GiveEnergy(int bananas) {
    for (int i = 0; i < bananas; ++i) core->BananaPicked();
  }
  static int DroppedBananas() {
    int n = 0;
    for (engine::GameObject* o : engine::Runtime::ActiveScene().GetRootGameObjects()) {
      n += o->IsAlive() && o->Name() == "BananaDrop";
    }
    return n;
  }
  bool Flying() const { return core->ownAnim->GetBool("Flight"); }
  // A held rope to a point at `at`, caught at once.
  Grabbable& HoldOn(Vector3 at) {
    Grabbable& point = Point(at);
    hook->hookSpeed = 100.0f;
    connector->transform().SetPosition(at);
    hook->SetTarget(&point.transform());
    Steps(1);
    EXPECT_EQ(hook->ownState, HookState::Held);
    return point;
  }
};

TEST_F(CoreTest, BeforeTheFirstPressTheClimberHangsStill) {
  Steps(60);
  testing_support::ExpectNear(body->Position(), {0.0f, 10.0f, 0.0f});
  EXPECT_FALSE(body->UseGravity());
  EXPECT_FALSE(core->ControlAllowed()) << "the level panel opens the level";
}

TEST_F(CoreTest, AHitCostsFiveEnergyDropsBananasAndGrantsInvulnerabilityOrKillsAtNone) {
  struct Case {
    int energy;
    int bananas;
    float left;
    bool dies;
  };
  const Case cases[] = {{0, 0, 0.0f, true}, {3, 3, 0.0f, false}, {4, 4, 0.0f, false}, {12, 5, 7.0f, false}};
  for (const Case& c : cases) {
    engine::Runtime::Reset();
    content::RegisterAll();
    MakeClimberAt({0.0f, 10.0f, 0.0f});
    Steps(1);
    GiveEnergy(c.energy);
    const Vector3 knockback{0.0f, 36.0f, 9.0f};
    core->Hurt(knockback);
    EXPECT_EQ(DroppedBananas(), c.bananas) << c.energy;
    EXPECT_EQ(core->Energy(), c.left) << c.energy;
    if (c.dies) {
      EXPECT_FALSE(core->ControlAllowed());
      EXPECT_GT(core->Invulnerability(), 999.0f);
      testing_support::ExpectNear(body->Velocity(), Vector3::zero());
    } else {
      EXPECT_EQ(core->Invulnerability(), PlayerCore::_invulMax) << c.energy;
      testing_support::ExpectNear(body->Velocity(), knockback);
    }
  }
}

TEST_F(CoreTest, ASecondHitWithinTwoSecondsCostsNothingButStillKnocksBackAndBreaksTheGrip) {
  GiveEnergy(12);
  core->Hurt({0.0f, 36.0f, 9.0f});
  ASSERT_EQ(core->Energy(), 7.0f);
  Steps(60);  // 1.2 s
  HoldOn({0.0f, 16.0f, 0.0f});
  const int bananas = DroppedBananas();
  core->Hurt({0.0f, 36.0f, -9.0f});
  EXPECT_EQ(core->Energy(), 7.0f);
  EXPECT_EQ(DroppedBananas(), bananas);
  testing_support::ExpectNear(body->Velocity(), {0.0f, 36.0f, -9.0f});
  EXPECT_EQ(hook->ownState, HookState::Untargeted);
  EXPECT_FALSE(Flying());
  // Once the two seconds are over a hit costs again.
  Steps(40);
  core->Hurt({0.0f, 36.0f, 9.0f});
  EXPECT_EQ(core->Energy(), 2.0f);
}

TEST_F(CoreTest, DroppedBananasFlyUpAndOutAndAreGoneThreeSecondsLater) {
  GiveEnergy(2);
  core->Hurt(Vector3::zero());
  std::vector<engine::GameObject*> bananas;
  for (engine::GameObject* o : engine::Runtime::ActiveScene().GetRootGameObjects()) {
    if (o->Name() == "BananaDrop") bananas.push_back(o);
  }
  ASSERT_EQ(bananas.size(), 2u);
  for (engine::GameObject* banana : bananas) {
    const Vector3 v = banana->GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_NEAR(v.y, 40.0f, 1e-3f);
    EXPECT_NEAR(std::hypot(v.x, v.z), 15.0f, 1e-3f);
    EXPECT_EQ(banana->GetComponentInChildren<engine::Collider>(), nullptr) << "scenery touches nothing";
  }
  Steps(145);
  EXPECT_EQ(DroppedBananas(), 2);
  Steps(10);
  EXPECT_EQ(DroppedBananas(), 0);
}

TEST_F(CoreTest, EnergyGrowsTheClimberItsBodyShapesAndFillsTheMeter) {
  struct Case {
    int energy;
    float scale;
    float blend;
  };
  const Case cases[] = {{0, 1.1f, 0.0f}, {7, 1.38f, 28.0f}, {20, 1.9f, 80.0f}, {21, 1.9f, 84.0f}, {30, 1.9f, 120.0f}, {40, 1.9f, 120.0f}};
  int given = 0;
  const float meterScale = core->energyMeter->transform().LossyScale().x;
  for (const Case& c : cases) {
    GiveEnergy(c.energy - given);
    given = c.energy;
    testing_support::ExpectNear(core->transform().LocalScale(), Vector3::one() * c.scale);
    EXPECT_NEAR(core->ownMesh->GetBlendShapeWeight(0), c.blend, 1e-4f) << c.energy;
    EXPECT_NEAR(core->ownMesh->GetBlendShapeWeight(1), c.blend, 1e-4f) << c.energy;
    EXPECT_EQ(core->energyMeter->ownText->text(), std::to_string(c.energy));
    // The meter keeps its size in the world while the climber grows.
    EXPECT_NEAR(core->energyMeter->transform().LossyScale().x, meterScale, 1e-5f);
  }
}

TEST_F(CoreTest, AHeldSwingGainsTheBoostAlongItsMotionOnARigidRope) {
  HoldOn({0.0f, 16.0f, 0.0f});  // a rope of 6 straight up
  core->velocityBoost = 0.5f;
  body->SetVelocity({0.0f, 0.0f, 3.0f});
  Steps(1);
  // 3 + 0.5 along +z before the step; the rope then turns it a little upwards.
  EXPECT_NEAR(body->Velocity().Magnitude(), 3.5f, 0.05f);
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    // Put back on the rope before every step: never farther than one step's travel off it.
    const float d = Vector3::Distance(body->Position(), hook->hookTarget->Position());
    EXPECT_LE(d, 6.0f + 1e-3f);
    EXPECT_GE(d, 6.0f - body->Velocity().Magnitude() * kStep - 1e-3f);
  }
  // Still no gravity: only the boost has sped it up, less what each step's turn on the rope costs.
  EXPECT_LE(body->Velocity().Magnitude(), 3.0f + 0.5f * 32.0f);
  EXPECT_GT(body->Velocity().Magnitude(), 3.0f + 0.45f * 32.0f);
}

TEST_F(CoreTest, OnTopOfItsGrabPointTheRopeTakesNoSpeedAwayAndTheBoostFlingsTheClimberOff) {
  // Straight above the point at the rope's full length, at rest, falling: a rope can only pull,
  // so the fall towards the point keeps all its speed; only the rigid rope's placement before
  // every step keeps the climber up there.
  Grabbable& point = HoldOn({0.0f, 4.0f, 0.0f});
  body->SetUseGravity(true);
  core->velocityBoost = 0.0f;
  const float g = -engine::Physics::Gravity().y;
  Steps(25);
  EXPECT_NEAR(body->Velocity().y, -g * 0.5f, 0.05f * g);
  EXPECT_NEAR(body->Velocity().z, 0.0f, 1e-3f);
  EXPECT_GT(body->Position().y, point.transform().Position().y + 6.0f - g * 0.5f * kStep - 1e-3f);

  // The boost speeds the fall on by its share every step ...
  core->velocityBoost = 0.4f;
  const float before = body->Velocity().Magnitude();
  Steps(25);
  EXPECT_NEAR(body->Velocity().Magnitude(), before + 25.0f * (0.4f + g * kStep), 0.05f * g);
  // ... never past the limit ...
  core->velocityBoost = 5.0f;
  Steps(50);
  EXPECT_NEAR(body->Velocity().Magnitude(), core->speedLimit, 1.0f);
  // ... and a release flings the climber down past its grab point with all of it.
  const float speed = body->Velocity().Magnitude();
  hook->HookRelease();
  Steps(10);
  EXPECT_LT(body->Position().y, point.transform().Position().y);
  EXPECT_GT(body->Velocity().Magnitude(), speed * 0.99f);
}

TEST_F(CoreTest, HoldingOnForAnyTimeNeverGoesFasterThanAPhysicsStepCarries) {
  // The game's own tuning, looping round a point for half a minute.
  Point({0.0f, 18.0f, 8.0f});
  Steps(2);  // the tracker takes it in, then chooses it
  body->SetUseGravity(true);
  hook->FireHook();
  float fastest = 0.0f;
  for (int i = 0; i < 1500; ++i) {
    Steps(1);
    fastest = std::max(fastest, body->Velocity().Magnitude());
  }
  EXPECT_EQ(hook->ownState, HookState::Held);
  EXPECT_LE(fastest, core->speedLimit + 1.0f);
  EXPECT_LT(fastest * kStep, 2.0f);
}

TEST_F(CoreTest, ADeadClimberFallsOutOfTheLevelNoFasterThanTheLimit) {
  body->SetUseGravity(true);
  core->Death();
  float fastest = 0.0f;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    fastest = std::max(fastest, body->Velocity().Magnitude());
  }
  EXPECT_TRUE(body->UseGravity()) << "it still falls";
  EXPECT_LT(body->Position().y, -100.0f);
  EXPECT_LE(fastest, core->speedLimit - engine::Physics::Gravity().y * kStep + 1e-3f);
}

TEST_F(CoreTest, AfterADeathOnlyGravityMovesTheClimberAndNoClimbOrOtherEndingFollows) {
  // Carried towards the finisher, then dead in the street.
  body->SetUseGravity(true);
  core->SetJumpTarget({0.0f, 30.0f, 60.0f});
  Steps(5);
  ASSERT_GT(body->Position().z, 4.0f) << "the approach carries it";
  core->Death();
  const Vector3 at = body->Position();
  Steps(15);
  EXPECT_NEAR(body->Position().z, at.z, 1e-4f) << "not carried on";
  EXPECT_LT(body->Position().y, at.y) << "it falls";
  // The finisher's zones and roof find a dead climber: nothing starts, nothing moves it.
  core->SetJumpTarget({0.0f, 30.0f, 60.0f});
  core->StartClimbing();
  engine::GameObject* roof = engine::GameObject::Create("attachPoint");
  roof->transform().SetPosition({0.0f, 40.0f, 50.0f});
  core->Victory();
  core->SetAttachPoint(&roof->transform());
  core->FinisherHang();
  const Vector3 later = body->Position();
  Steps(5);
  EXPECT_FALSE(core->IsClimbing());
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_FALSE(core->ownAnim->GetBool("Climbing"));
  EXPECT_FALSE(core->ownAnim->GetBool("Victory"));
  EXPECT_FALSE(core->ownAnim->GetBool("Previctory"));
  EXPECT_FALSE(core->flag->ActiveSelf());
  EXPECT_NEAR(body->Position().z, later.z, 1e-4f);
  EXPECT_LT(body->Position().y, later.y);
  EXPECT_TRUE(body->UseGravity());
}

TEST_F(CoreTest, TheApproachToTheFinisherTakesNoHitsButTheWallDoes) {
  GiveEnergy(8);
  const Vector3 knockback{0.0f, 36.0f, 9.0f};
  body->SetVelocity({0.0f, 0.0f, 10.0f});
  core->SetJumpTarget({0.0f, 10.0f, 60.0f});
  ASSERT_TRUE(core->InApproach());
  core->Hurt(Vector3::zero());  // a trap's arm across the approach
  core->Hurt(knockback);
  EXPECT_EQ(core->Energy(), 8.0f);
  EXPECT_EQ(core->Invulnerability(), 0.0f);
  EXPECT_EQ(DroppedBananas(), 0);
  testing_support::ExpectNear(body->Velocity(), {0.0f, 0.0f, 10.0f});
  // On the facade a trap hurts.
  core->StartClimbing();
  EXPECT_FALSE(core->InApproach());
  core->Hurt(Vector3::zero());
  EXPECT_EQ(core->Energy(), 3.0f);
  EXPECT_EQ(core->ClimbDirection(), -1.0f);
}

TEST_F(CoreTest, TheTesterJumpBoostThrowsHarderFromLowOnTheRope) {
  struct Case {
    float height;  // of the climber over the point, in rope lengths
    bool boost;
    float factor;
  };
  const Case cases[] = {{-1.0f, true, 1.2f}, {-0.5f, true, 1.0f}, {0.6f, true, 1.0f}, {-1.0f, false, 1.0f}};
  for (const Case& c : cases) {
    hook->HookRelease();
    body->SetPosition({0.0f, 10.0f, 0.0f});
    body->SetVelocity(Vector3::zero());
    const float lift = std::sqrt(1.0f - c.height * c.height);
    HoldOn({0.0f, 10.0f - c.height * 5.0f, -lift * 5.0f});
    EXPECT_NEAR(hook->GetHeightRatio(), c.height, 1e-3f);
    PlayerCore::multiplySpeed = c.boost;
    const Vector3 v{0.0f, 4.0f, 10.0f};
    body->SetVelocity(v);
    hook->HookRelease();
    testing_support::ExpectNear(body->Velocity(), v * c.factor + Vector3{0.0f, 0.0f, c.boost ? 2.5f : 0.0f}, 1e-3f);
  }
  PlayerCore::multiplySpeed = false;
}

TEST_F(CoreTest, MakingAClimberClearsTheJumpBoost) {
  PlayerCore::multiplySpeed = true;
  MakeClimberAt({0.0f, 0.0f, 20.0f});
  EXPECT_FALSE(PlayerCore::multiplySpeed);
}

TEST_F(CoreTest, TheTailReachesTheConnectorAsItFliesAndCurlsBackWhenFree) {
  Grabbable& point = Point({0.0f, 16.0f, 8.0f});
  hook->hookSpeed = 2.0f;
  hook->SetTarget(&point.transform());
  auto& tail = *core->tailCore;
  auto tip = [&] { return tail.transform().TransformPoint({0.0f, 0.0f, 1.0f / Varko::Player::TailPose::kLengthScale}); };
  float last = -1.0f;
  for (int i = 0; i < 3; ++i) {
    Steps(1);
    // Aimed at the connector and stretched to it; straighter the nearer the shot is.
    testing_support::ExpectNear(tip(), connector->Position(), 1e-2f);
    EXPECT_GT(tail.GetBlendShapeWeight(0), last);
    last = tail.GetBlendShapeWeight(0);
  }
  while (hook->ownState != HookState::Held) Steps(1);
  Steps(1);
  EXPECT_EQ(tail.GetBlendShapeWeight(0), 100.0f);
  testing_support::ExpectNear(tip(), point.transform().Position(), 1e-2f);

  hook->HookRelease();
  Steps(150);
  EXPECT_NEAR(tail.GetBlendShapeWeight(0), 24.0f, 0.5f);
  testing_support::ExpectNear(tail.transform().LocalScale(), {3.0f, 3.0f, 3.0f}, 0.05f);
}

TEST_F(CoreTest, AReleasedTailCurlsBackWithinAFractionOfASecondAtAnyFrameRate) {
  for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    // Held on a long rope: the tail is straight and stretched to the point.
    Grabbable& point = HoldOn({0.0f, 22.0f, 0.0f});
    Steps(1);
    auto& tail = *core->tailCore;
    ASSERT_EQ(tail.GetBlendShapeWeight(0), 100.0f);
    const float stretched = tail.transform().LocalScale().z;
    ASSERT_GT(std::fabs(stretched - 3.0f), 1.0f);
    hook->HookRelease();
    for (float t = 0.0f; t < 0.15f - 1e-4f; t += frame) engine::Runtime::Frame(frame);
    // Curled at least nine tenths of the way back to its rest, in weight and in length.
    EXPECT_LT(tail.GetBlendShapeWeight(0), 24.0f + 0.1f * 76.0f) << frame;
    EXPECT_LT(std::fabs(tail.transform().LocalScale().z - 3.0f), 0.1f * std::fabs(stretched - 3.0f)) << frame;
    engine::Destroy(&point.gameObject());
    Steps(60);
  }
}

TEST_F(CoreTest, NothingDividesByZero) {
  // No rope has been tied yet: no height over a target.
  hook->SetTarget(&Point({0.0f, 14.0f, 3.0f}).transform());
  EXPECT_EQ(hook->GetLength(), 0.0f);
  EXPECT_EQ(hook->GetHeightRatio(), 0.0f);
  hook->HookRelease();

  // At rest on a held rope: the boost has no direction to add along.
  HoldOn({0.0f, 16.0f, 0.0f});
  core->velocityBoost = 1.0f;
  body->SetVelocity(Vector3::zero());
  Steps(1);
  testing_support::ExpectNear(body->Velocity(), Vector3::zero());
  hook->HookRelease();

  // A shot from right on its point: the tail is straight at once, not NaN.
  Grabbable& point = Point({0.0f, 14.0f, 3.0f});
  connector->transform().SetPosition(point.transform().Position());
  hook->SetTarget(&point.transform());
  engine::Runtime::Frame(0.001f);  // a frame without a physics step
  EXPECT_EQ(core->tailCore->GetBlendShapeWeight(0), 100.0f);
  hook->HookRelease();

  // Carried to a jump target it has reached: it stays there.
  core->SetJumpTarget(body->Position());
  const Vector3 at = body->Position();
  Steps(5);
  testing_support::ExpectNear(body->Position(), at);
}

// The climber with the game's camera rig following it.
class CoreWithRig : public CoreTest {
 protected:
  Varko::Player::PlayerCamera* rig = nullptr;
  engine::Camera* camera = nullptr;
  void SetUp() override {
    CoreTest::SetUp();
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetIsMainCamera(true);
    rig = content::AddCameraRig(*camera, body->Position());
    rig->player = core;
    Steps(1);  // the rig's first frame registers it with the climber
  }
  // Velocity set just before a physics step, as the climber's own step sees it.
  void StepAt(Vector3 velocity) {
    body->SetUseGravity(false);
    body->SetVelocity(velocity);
    Steps(1);
  }
};

TEST_F(CoreWithRig, TheWindBlowsOnTheSideOfTheMotionAboveTwentyAlongTheCourse) {
  struct Case {
    Vector3 velocity;
    bool right, left;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 20.0f}, false, false},   {{0.0f, 0.0f, 20.5f}, true, false},
      {{0.0f, 30.0f, 5.0f}, false, false},   {{0.0f, 0.0f, -25.0f}, false, true},
      {{0.0f, 0.0f, -20.0f}, false, false},
  };
  for (const Case& c : cases) {
    StepAt(c.velocity);
    EXPECT_EQ(rig->rightWind->IsPlaying(), c.right) << c.velocity.z;
    EXPECT_EQ(rig->leftWind->IsPlaying(), c.left) << c.velocity.z;
  }
  // The finisher's climb stills the wind.
  StepAt({0.0f, 0.0f, 30.0f});
  ASSERT_TRUE(rig->rightWind->IsPlaying());
  core->StartClimbing();
  EXPECT_FALSE(rig->rightWind->IsPlaying());
}

TEST_F(CoreWithRig, AReleaseTurnsTheViewToTheSideOfTheJumpAndStandingStillCountsAsRight) {
  const Vector3 right = camera->transform().LocalPosition();
  const Vector3 left = rig->otherSideCam->transform().LocalPosition();
  ASSERT_GT(Vector3::Distance(left, right), 1.0f);
  struct Case {
    float z;
    Vector3 side;
  };
  for (const Case& c : {Case{-6.0f, left}, Case{0.0f, right}, Case{-0.5f, left}, Case{8.0f, right}}) {
    HoldOn({0.0f, 16.0f, 0.0f});
    body->SetVelocity({0.0f, 0.0f, c.z});
    hook->HookRelease();
    Steps(150);
    testing_support::ExpectNear(camera->transform().LocalPosition(), c.side, 0.05f);
  }
}

// ---- the finisher climb ----

class ClimbTest : public CoreTest {
 protected:
  engine::testkit::TestInput input;
  void SetUp() override {
    CoreTest::SetUp();
    engine::Runtime::SetInputSource(&input);
    core->energyConsumption = 1.0f;
    core->climbingSpeed = 0.5f;
  }
  void Press() {
    input.Press({270.0f, 480.0f});
    Steps(1);
  }
  void Release() {
    input.Release();
    Steps(1);
  }
};

TEST_F(ClimbTest, HoldingClimbsAndSpendsEnergyAndLettingGoStopsBoth) {
  GiveEnergy(10);
  HoldOn({0.0f, 16.0f, -3.0f});
  core->StartClimbing();
  EXPECT_EQ(hook->ownState, HookState::Untargeted) << "the rope lets go for the climb";
  EXPECT_TRUE(core->IsClimbing());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_TRUE(core->ownAnim->GetBool("Climbing"));
  EXPECT_EQ(core->ownAnim->Speed(), 0.0f) << "still until the finger is down";
  Steps(5);
  const float start = body->Position().y;
  EXPECT_EQ(core->Energy(), 10.0f);

  // A frame's physics steps come before its input: the climb starts in the next frame's.
  Press();
  Steps(2);
  EXPECT_NEAR(body->Position().y, start + 1.0f, 1e-3f);
  EXPECT_EQ(core->Energy(), 8.0f);
  EXPECT_EQ(core->ownAnim->Speed(), 2.0f);
  Release();
  Steps(10);
  EXPECT_NEAR(body->Position().y, start + 1.5f, 1e-3f);
  EXPECT_EQ(core->Energy(), 7.0f);
  EXPECT_EQ(core->ownAnim->Speed(), 0.0f);
  Press();
  Steps(1);
  EXPECT_NEAR(body->Position().y, start + 2.0f, 1e-3f);
  // A climb started again changes nothing.
  core->StartClimbing();
  EXPECT_EQ(core->ClimbDirection(), 1.0f);
}

TEST_F(ClimbTest, AFingerHeldThroughTheApproachClimbsAtOnce) {
  GiveEnergy(10);
  Press();
  core->StartClimbing();
  Steps(1);
  EXPECT_EQ(core->ClimbDirection(), 1.0f);
  EXPECT_EQ(core->Energy(), 9.0f);
}

TEST_F(ClimbTest, ArrivingWithNoEnergyTheFirstHoldEndsTheClimbHanging) {
  core->StartClimbing();
  Press();
  Steps(1);
  EXPECT_LT(core->Energy(), 0.0f);
  EXPECT_TRUE(core->flag->ActiveSelf());
  EXPECT_TRUE(core->ownAnim->GetBool("Previctory"));
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_EQ(core->ClimbDirection(), 0.0f);
  EXPECT_EQ(core->ownAnim->Speed(), 1.0f);
  EXPECT_FALSE(core->energyMeter->gameObject().ActiveSelf());
  // Presses do nothing any more, and no hit counts.
  const float y = body->Position().y;
  Release();
  Press();
  Steps(5);
  EXPECT_EQ(body->Position().y, y);
  core->Hurt(Vector3::zero());
  EXPECT_LT(core->Energy(), 0.0f);
  EXPECT_FALSE(core->ownAnim->GetBool("Flight"));
}

TEST_F(ClimbTest, AHitOnTheWallKnocksTheClimberDownTwentySixStepsWithoutKillingIt) {
  core->StartClimbing();
  Steps(1);
  const float start = body->Position().y;
  core->Hurt(Vector3::zero());  // a trap at zero energy
  EXPECT_EQ(core->ClimbDirection(), -1.0f);
  EXPECT_TRUE(core->ControlAllowed());
  EXPECT_EQ(core->Invulnerability(), PlayerCore::_invulMax);
  int steps = 0;
  while (core->ClimbDirection() < 0.0f && steps < 100) {
    if (steps == 5) Press();  // ignored while sliding
    else Steps(1);
    ++steps;
  }
  EXPECT_EQ(steps, 26);
  EXPECT_NEAR(start - body->Position().y, 8.57f, 0.01f);
  EXPECT_EQ(core->ClimbDirection(), 0.0f) << "the press while sliding did not count";
  // A second hit within two seconds changes nothing.
  const float y = body->Position().y;
  core->Hurt({0.0f, 36.0f, 9.0f});
  Steps(3);
  EXPECT_EQ(core->ClimbDirection(), 0.0f);
  EXPECT_EQ(body->Position().y, y);
  testing_support::ExpectNear(body->Velocity(), Vector3::zero());
}

TEST_F(ClimbTest, AHitOnTheWallWithEnergyCostsItAndNeverThrowsTheClimberOff) {
  GiveEnergy(8);
  core->StartClimbing();
  core->Hurt({0.0f, 36.0f, 9.0f});
  EXPECT_EQ(core->Energy(), 3.0f);
  EXPECT_EQ(DroppedBananas(), 5);
  testing_support::ExpectNear(body->Velocity(), Vector3::zero());
  EXPECT_EQ(core->ClimbDirection(), -1.0f);
}

TEST_F(ClimbTest, OnTheRoofTheClimberCelebratesIsUntouchableAndGlidesOntoTheAttachPoint) {
  GiveEnergy(10);
  core->StartClimbing();
  Press();
  engine::GameObject* attach = engine::GameObject::Create("attachPoint");
  attach->transform().SetPosition({0.0f, 30.0f, 4.0f});
  core->Victory();
  core->SetAttachPoint(&attach->transform());
  EXPECT_TRUE(core->ownAnim->GetBool("Victory"));
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_EQ(core->ClimbDirection(), 0.0f);
  EXPECT_FALSE(core->energyMeter->gameObject().ActiveSelf());
  const float energy = core->Energy();
  core->Hurt(Vector3::zero());
  EXPECT_EQ(core->Energy(), energy);
  const float before = Vector3::Distance(body->Position(), attach->transform().Position());
  Steps(1);
  EXPECT_NEAR(Vector3::Distance(body->Position(), attach->transform().Position()), before * 0.92f, 1e-2f);
  Steps(120);
  testing_support::ExpectNear(body->Position(), attach->transform().Position(), 1e-2f);
}

TEST_F(ClimbTest, TheFinishCallbackRunsAtTheStartOfTheEndingAndOnlyTheFirstEndingCounts) {
  std::vector<std::string> calls;
  core->SetOnFinish([&] { calls.push_back("first"); });
  core->SetOnFinish([&] { calls.push_back("finish"); });  // replaces, does not add
  core->StartClimbing();
  Press();
  Steps(1);  // the energy runs out: the hang
  EXPECT_EQ(calls, (std::vector<std::string>{"finish"}));
  // The roof reached in the same moment, or a fall into a death zone, start no second ending.
  core->Victory();
  core->Death();
  EXPECT_EQ(calls, (std::vector<std::string>{"finish"}));
  EXPECT_FALSE(core->ownAnim->GetBool("Victory"));
  EXPECT_LT(core->Invulnerability(), 1000.0f) << "the hang's, not the death's";
}

}  // namespace
