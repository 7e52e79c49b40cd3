#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "content/templates/CameraRig.h"
#include "content/templates/ClimberTemplate.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/CameraLookAhead.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerCore.h"
#include "support/TempDir.h"
#include "support/VectorNear.h"
#include "tests/game/player/PhysicsStepFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using Varko::Player::PlayerCamera;

namespace {

// A rig with its two wind effects (idle until asked for) and three pieces of confetti.
class CameraRig : public player_testing::PhysicsStepFixture {
 protected:
  PlayerCamera* rig = nullptr;
  ParticleSystem* right = nullptr;
  ParticleSystem* left = nullptr;
  std::vector<GameObject*> pieces;

  void SetUp() override {
    PhysicsStepFixture::SetUp();
    GameObject* root = GameObject::Create("rig");
    rig = root->AddComponent<PlayerCamera>();
    right = Wind(root, "rightWind");
    left = Wind(root, "leftWind");
    rig->rightWind = right;
    rig->leftWind = left;
    for (const char* name : {"confetti0", "confetti1", "confetti2"}) {
      GameObject* piece = GameObject::Create(name, &root->transform());
      piece->SetActive(false);
      pieces.push_back(piece);
      rig->confetti.emplace_back(piece);
    }
  }
  static ParticleSystem* Wind(GameObject* root, const char* name) {
    auto* wind = GameObject::Create(name, &root->transform())->AddComponent<ParticleSystem>();
    wind->SetPlayOnAwake(false);
    wind->Stop();
    return wind;
  }
};

TEST_F(CameraRig, AWindKeepsItsSideUntilItIsStopped) {
  rig->ActivateWind(true);
  EXPECT_TRUE(right->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());
  rig->ActivateWind(false);  // a turn at high speed
  EXPECT_TRUE(right->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());

  rig->DeactivateWind();
  EXPECT_FALSE(right->IsPlaying());
  EXPECT_FALSE(left->IsPlaying());
  rig->ActivateWind(false);
  EXPECT_FALSE(right->IsPlaying());
  EXPECT_TRUE(left->IsPlaying());
  rig->DeactivateWind();
  rig->DeactivateWind();
  EXPECT_FALSE(left->IsPlaying());
}

TEST_F(CameraRig, ConfettiShowsEveryPieceAlsoThoseShownAlready) {
  pieces[1]->SetActive(true);
  rig->StartConfetti();
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->ActiveSelf()) << piece->Name();
  rig->StartConfetti();
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->ActiveSelf()) << piece->Name();
}

// Each piece shows at a win of its stars or more; one the list leaves out shows at every win.
TEST_F(CameraRig, AWinShowsTheConfettiItsStarsEarn) {
  rig->confettiStars = {1, 3};
  struct Case {
    int stars;
    std::vector<bool> shown;
  };
  for (const Case& c : {Case{0, {false, false, true}}, Case{1, {true, false, true}}, Case{2, {true, false, true}},
                        Case{3, {true, true, true}}, Case{4, {true, true, true}}}) {
    for (GameObject* piece : pieces) piece->SetActive(false);
    rig->StartConfetti(c.stars);
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->ActiveSelf(), c.shown[i]) << c.stars << " stars, " << i;
  }
  rig->StartConfetti();
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->ActiveSelf()) << "without stars, all of it";
}

}  // namespace

namespace {

using engine::Vector3;
using testing_support::ExpectNear;

// The game's climber and, at its start, the game's camera rig around a main camera, as the level
// scene makes them.
class GameRig : public player_testing::PhysicsStepFixture {
 protected:
  static constexpr Vector3 kStart{0.0f, 20.0f, 0.0f};
  engine::Camera* camera = nullptr;
  GameObject* climber = nullptr;
  PlayerCamera* rig = nullptr;
  Vector3 rightOffset;
  Vector3 leftOffset;

  void SetUp() override {
    PhysicsStepFixture::SetUp();
    camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->SetIsMainCamera(true);
    climber = engine::Instantiate(engine::Resources::LoadTemplate(content::kClimberTemplate), kStart,
                                  engine::Quaternion::identity());
    rig = content::AddCameraRig(*camera, kStart);
    rig->player = climber->GetComponent<Varko::Player::PlayerCore>();
    rightOffset = camera->transform().LocalPosition();
    leftOffset = rig->otherSideCam->transform().LocalPosition();
    Steps(1);
  }
  Vector3 RigAt() const { return rig->transform().Position(); }
  // Where a point shows, as fractions of the screen from its bottom-left corner.
  static engine::Vector2 OnScreen(Vector3 world) {
    const Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x / engine::Screen::Width(), p.y / engine::Screen::Height()};
  }
};

TEST_F(GameRig, FramesTheClimberAThirdInFromTheLeftAndALittleBelowTheMiddleWithTheCourseAheadInView) {
  EXPECT_EQ(engine::Camera::Main(), camera);
  EXPECT_TRUE(camera->transform().IsChildOf(rig->transform()));
  ExpectNear(RigAt(), kStart);
  const engine::Vector2 at = OnScreen(kStart);
  EXPECT_NEAR(at.x, 1.0f / 3.0f, 0.05f);
  EXPECT_GT(at.y, 0.4f);
  EXPECT_LT(at.y, 0.5f);
  // A grab point a long swing ahead and above, and the gap below it, are in view.
  for (Vector3 ahead : {Vector3{0, 8, 14}, Vector3{0, -12, 12}}) {
    const engine::Vector2 p = OnScreen(kStart + ahead);
    EXPECT_GT(p.x, at.x);
    EXPECT_LT(p.x, 0.97f);
    EXPECT_GT(p.y, 0.03f);
    EXPECT_LT(p.y, 0.97f);
  }
}

TEST_F(GameRig, FollowsTheClimberAlongTheCourseButNotInHeightOrXUntilHeightSyncIsOn) {
  climber->transform().SetPosition({4, 50, 30});
  Steps(1);
  ExpectNear(RigAt(), {0, 20, 30 * 0.11f});
  Steps(1);
  ExpectNear(RigAt(), {0, 20, 30 * 0.11f + (30 - 30 * 0.11f) * 0.11f});
  Steps(200);
  ExpectNear(RigAt(), {0, 20, 30}, 1e-3f);

  rig->SetHeightSyncOffset(20.0f);  // the rig's own default; the shipped rig frames the climb closer
  rig->SetSyncHeight(true);
  Steps(1);
  ExpectNear(RigAt(), {0, 20 + (70 - 20) * 0.11f, 30});
  Steps(200);
  ExpectNear(RigAt(), {0, 70, 30}, 1e-3f);
  rig->SetSyncHeight(false);
  climber->transform().SetPosition({4, 10, 30});
  Steps(50);
  ExpectNear(RigAt(), {0, 70, 30}, 1e-3f);
}

TEST_F(GameRig, TheGoalIsTheClimbersPositionAtTheFirstFrame) {
  rig->transform().SetPosition(kStart + Vector3{6, -5, 9});  // knocked out of place
  Steps(1);
  ExpectNear(RigAt(), kStart + Vector3{6, -5, 9} * 0.89f);
  Steps(300);
  ExpectNear(RigAt(), kStart, 1e-3f);
}

TEST_F(GameRig, TheCameraSlidesSixPercentOfTheWayToTheSideOfTheLastJumpEachStep) {
  ExpectNear(camera->transform().LocalPosition(), rightOffset);
  EXPECT_LT(leftOffset.z, 0.0f);
  rig->SetCamSide(false);
  Steps(1);
  ExpectNear(camera->transform().LocalPosition(), Vector3::Lerp(rightOffset, leftOffset, 0.06f));
  Steps(300);
  ExpectNear(camera->transform().LocalPosition(), leftOffset, 1e-3f);
  EXPECT_NEAR(OnScreen(climber->transform().Position()).x, 2.0f / 3.0f, 0.05f) << "the view looks ahead to the left";
  rig->SetCamSide(true);
  Steps(1);
  ExpectNear(camera->transform().LocalPosition(), Vector3::Lerp(leftOffset, rightOffset, 0.06f));
}

// The rig alone lags a fast climber into the middle of the view and beyond; the look-ahead keeps
// it a third or so in from the trailing edge at every speed, the way ahead in view.
TEST_F(GameRig, AtEverySpeedTheClimberStaysAThirdInWithTheWayAheadInSight) {
  auto* body = climber->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  const float top = climber->GetComponent<Varko::Player::PlayerCore>()->speedLimit;
  ASSERT_GT(top, 30.0f);
  for (const float speed : {10.0f, 25.0f, top}) {
    SCOPED_TRACE(speed);
    body->SetVelocity({0, 0, speed});
    float least = 1.0f, most = 0.0f, aheadSeconds = 1e9f;
    for (int step = 0; step < 150; ++step) {
      Steps(1);
      const Vector3 at = climber->transform().Position();
      const float x = OnScreen(at).x;
      ASSERT_GT(x, 0.05f);
      ASSERT_LT(x, 0.95f);
      if (step < 100) continue;  // settled on the speed
      least = std::min(least, x);
      most = std::max(most, x);
      const Vector3 p = camera->WorldToScreenPoint(at);
      const Vector3 edge = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()), p.y, p.z});
      aheadSeconds = std::min(aheadSeconds, (edge.z - at.z) / speed);
    }
    EXPECT_GT(least, 0.25f);
    EXPECT_LT(most, 0.45f);
    if (speed == top) {
      EXPECT_GE(aheadSeconds, 0.4f);
    }
  }
}

// Swinging back without a release leaves the camera on its side; the view still keeps the climber.
TEST_F(GameRig, ABackSwingNeverTakesTheClimberOffTheScreen) {
  auto* body = climber->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 30});
  Steps(100);
  body->SetVelocity({0, 0, -38});
  float least = 1.0f;
  for (int step = 0; step < 60; ++step) {
    Steps(1);
    least = std::min(least, OnScreen(climber->transform().Position()).x);
  }
  EXPECT_GT(least, 0.15f);
}

// On the finisher's wall the meter moves off the wall, to the climber's left: the view centres
// the climber a little more, so the meter stays on the screen beside it.
TEST_F(GameRig, OnTheWallTheClimberAndItsEnergyMeterStayInView) {
  auto* core = climber->GetComponent<Varko::Player::PlayerCore>();
  auto* body = climber->GetComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  for (int i = 0; i < 12; ++i) core->BananaPicked();  // a grown climber carries its meter further out
  core->energyMeter->WallOffset();
  rig->SetSyncHeight(true);
  Steps(250);
  const float climberX = OnScreen(climber->transform().Position()).x;
  EXPECT_GT(climberX, 0.36f);
  EXPECT_LT(climberX, 0.5f);
  const float meterX = OnScreen(core->energyMeter->transform().Position()).x;
  EXPECT_LT(meterX, climberX);
  EXPECT_GT(meterX, 0.12f);
}

// A death reads at once: sparks where the climber hit, a short shake of the view that settles
// back, and the energy meter gone with the climber's run.
TEST_F(GameRig, ADeathBurstsWhereTheClimberHitAndShakesTheViewForAMoment) {
  auto* core = climber->GetComponent<Varko::Player::PlayerCore>();
  ASSERT_TRUE(rig->impactBurst);
  ASSERT_TRUE(rig->view);
  ASSERT_TRUE(core->energyMeter);
  EXPECT_FALSE(rig->impactBurst->IsPlaying());
  Steps(20);
  const Vector3 still = camera->transform().Position();
  core->Death();
  EXPECT_FALSE(core->energyMeter->gameObject().ActiveSelf());
  float most = 0.0f;
  for (int step = 0; step < 10; ++step) {
    Steps(1);
    most = std::max(most, Vector3::Distance(camera->transform().Position(), still));
  }
  EXPECT_GT(most, 0.2f);
  ASSERT_GT(rig->impactBurst->ParticleCount(), 0);
  EXPECT_LT(Vector3::Distance(rig->impactBurst->WorldPosition(rig->impactBurst->Particles().front()),
                              climber->transform().Position()), 2.0f);
  Steps(25);  // half a second after the hit
  EXPECT_FALSE(rig->view->Shaking());
  ExpectNear(camera->transform().Position(), still, 1e-3f);
}

// The climber registers the rig on its first frame and asks for the wind above 20 units a second
// along the course; a wind keeps its side until the speed drops.
TEST_F(GameRig, TheWindBlowsAboveTwentyOnTheSideOfTheMotionAndKeepsItsSide) {
  struct Case {
    float speed;
    bool right, left;
  };
  auto* body = climber->GetComponent<engine::Rigidbody>();
  for (const Case& c : {Case{20, false, false}, Case{-20, false, false}, Case{-35, false, true}, Case{35, false, true},
                        Case{0, false, false}, Case{20.01f, true, false}}) {
    SCOPED_TRACE(c.speed);
    body->SetVelocity({0, 0, c.speed});
    Steps(1);
    EXPECT_EQ(rig->rightWind->IsPlaying(), c.right);
    EXPECT_EQ(rig->leftWind->IsPlaying(), c.left);
  }
}

TEST_F(GameRig, WindStreamsAcrossTheViewAgainstTheTravelAndConfettiIsHiddenUntilTheEnd) {
  auto* body = climber->GetComponent<engine::Rigidbody>();
  for (const bool rightSide : {true, false}) {
    SCOPED_TRACE(rightSide ? "to the right" : "to the left");
    body->SetVelocity({});
    Steps(1);
    body->SetVelocity({0, 0, rightSide ? 30.0f : -30.0f});
    engine::ParticleSystem& wind = rightSide ? *rig->rightWind : *rig->leftWind;
    Steps(5);
    ASSERT_GT(wind.ParticleCount(), 0);
    const engine::Particle& p = wind.Particles().front();
    const Vector3 here = wind.WorldPosition(p);
    const float x0 = OnScreen(here).x;
    const float x1 = OnScreen(here + wind.transform().TransformDirection(p.velocity) * 0.01f).x;
    EXPECT_EQ(x1 < x0, rightSide) << "travelling right, the air rushes past to the left";
    EXPECT_GT(camera->WorldToScreenPoint(here).z, camera->NearClipPlane());
  }
  ASSERT_FALSE(rig->confetti.empty());
  for (const auto& piece : rig->confetti) EXPECT_FALSE(piece->ActiveSelf());
  body->SetVelocity({});
  Steps(1);
  rig->StartConfetti();
  Steps(3);
  for (const auto& piece : rig->confetti) {
    auto* burst = piece->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(burst, nullptr);
    ASSERT_GT(burst->ParticleCount(), 0);
    const engine::Vector2 p = OnScreen(burst->WorldPosition(burst->Particles().front()));
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 1.0f);
  }
}

// The game's rig: more stars, more confetti, and three stars all of it.
TEST_F(GameRig, ItsConfettiThickensWithTheStars) {
  ASSERT_EQ(rig->confetti.size(), rig->confettiStars.size());
  std::vector<size_t> shown;
  for (int stars = 1; stars <= 3; ++stars) {
    for (const auto& piece : rig->confetti) piece->SetActive(false);
    rig->StartConfetti(stars);
    shown.push_back(static_cast<size_t>(std::count_if(rig->confetti.begin(), rig->confetti.end(),
                                                      [](const auto& piece) { return piece->ActiveSelf(); })));
  }
  EXPECT_GT(shown[0], 0u) << "a one-star win still rains";
  EXPECT_GT(shown[1], shown[0]);
  EXPECT_GT(shown[2], shown[1]);
  EXPECT_EQ(shown[2], rig->confetti.size());
}

// A celebration asset the rig cannot use in whole or in part: what it cannot use is named in the
// log and left out, and the rig follows as ever.
TEST_F(GameRig, ConfettiItCannotUseIsLoggedAndLeftOut) {
  struct Case {
    const char* asset;
    size_t pieces;
  };
  const Case cases[] = {
      {R"({"confetti": [{"at": [10, 21], "color": [1, 1, 1]}, {"at": [10, 21, 5], "color": [1, 0, 0], "stars": 2}],
           "burst": 10})",
       1},
      {R"({"confetti": "many"})", 0},
  };
  testing_support::TempDir overlay;
  engine::Resources::SetOverlayDir(overlay.Path().string());
  for (const Case& c : cases) {
    std::ofstream(overlay / "Celebration.json") << c.asset;
    log_.clear();
    PlayerCamera* made = content::AddCameraRig(*camera, kStart);
    EXPECT_EQ(made->confetti.size(), c.pieces) << c.asset;
    EXPECT_EQ(made->confettiStars.size(), c.pieces) << c.asset;
    EXPECT_TRUE(Logged(engine::LogType::Error, "\"Celebration\"")) << c.asset;
    made->StartConfetti(3);
  }
  engine::Resources::SetOverlayDir("");
}

}  // namespace
