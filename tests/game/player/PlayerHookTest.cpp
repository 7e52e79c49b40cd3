#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "game/player/PlayerTargetTracker.h"
#include "support/VectorNear.h"
#include "tests/game/player/ClimberFixture.h"

using engine::ConfigurableJointMotion;
using engine::Vector3;
using Varko::Environment::Grabbable;
using Varko::Player::HookState;

namespace {

class HookTest : public player_testing::ClimberFixture {
 protected:
  void SetUp() override {
    ClimberFixture::SetUp();
    MakeClimberAt({0.0f, 0.0f, 0.0f});
    Steps(1);  // the first frame: the climber takes its size
    ListenToHook();
  }
  static bool Coiled(const Grabbable& g) { return g.animTailring->GetBool("Appear"); }
  float DistanceToTarget() const { return DistanceToConnector(*hook->hookTarget); }
  // Steps until the hook holds, at most `limit`; the number of steps taken, or -1.
  int StepsToAttach(int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      Steps(1);
      if (hook->ownState == HookState::Held) return i;
    }
    return -1;
  }
};

TEST_F(HookTest, TheCatchFollowsTheMoveInTheSameStep) {
  struct Case {
    float distance, speed;
    int steps;
  };
  // 3 units at speed 1: the first move brings it to 2, which catches.
  const Case cases[] = {{3.0f, 1.0f, 1}, {5.0f, 1.0f, 3}, {2.5f, 0.4f, 2}, {20.0f, 1.6f, 12}, {1.0f, 1.0f, 1}};
  for (const Case& c : cases) {
    Grabbable& point = Point({0.0f, c.distance * 0.6f, c.distance * 0.8f});
    hook->hookSpeed = c.speed;
    hook->SetTarget(&point.transform());
    EXPECT_EQ(StepsToAttach(), c.steps) << c.distance << " at " << c.speed;
    // Pinned on the point, with a rope as long as the climber is far, and never shorter than
    // the shortest rope.
    testing_support::ExpectNear(connector->transform().Position(), point.transform().Position());
    EXPECT_NEAR(hook->GetLength(), std::max(c.distance, hook->hookMin), 1e-3f);
    hook->HookRelease();
    engine::Destroy(&point.gameObject());
    Steps(1);
  }
}

TEST_F(HookTest, TheConnectorFliesItsSpeedEveryStepWhateverTheStepLasts) {
  for (float step : {0.01f, 0.02f, 0.05f}) {
    engine::Time::SetFixedDeltaTime(step);
    Grabbable& point = Point({0.0f, 0.0f, 10.0f});
    hook->hookSpeed = 1.5f;
    hook->SetTarget(&point.transform());
    for (int i = 1; i <= 3; ++i) {
      engine::Runtime::Frame(step);
      EXPECT_NEAR(DistanceToTarget(), 10.0f - 1.5f * static_cast<float>(i), 1e-4f) << step;
    }
    hook->HookRelease();
    engine::Destroy(&point.gameObject());
    engine::Runtime::Frame(step);
  }
}

TEST_F(HookTest, StepsLongerThanTheCatchZoneCanCarryTheConnectorOverTheTargetForEver) {
  // 12.5 away at 5 a step: 7.5, 2.5, then 2.5 beyond it, and back again, never within 2.
  Grabbable& point = Point({0.0f, 0.0f, 12.5f});
  hook->hookSpeed = 5.0f;
  hook->SetTarget(&point.transform());
  std::vector<float> sides;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    ASSERT_EQ(hook->ownState, HookState::Approaching) << "step " << i;
    EXPECT_LE(DistanceToTarget(), 7.5f + 1e-3f);
    if (i >= 2) sides.push_back(connector->transform().Position().z - 12.5f);
  }
  for (size_t i = 1; i < sides.size(); ++i) {
    EXPECT_NEAR(std::fabs(sides[i]), 2.5f, 1e-3f);
    EXPECT_LT(sides[i] * sides[i - 1], 0.0f) << "it swings from one side to the other";
  }
}

TEST_F(HookTest, ALongRopeIsReeledInStepByStepToTheLongestKeptKeepingItsLimit) {
  Grabbable& point = Point({0.0f, 16.0f, 0.0f});
  hook->hookSpeed = 15.0f;
  hook->hookMax = 10.0f;
  hook->hookMaxComply = 0.5f;
  hook->SetTarget(&point.transform());
  ASSERT_EQ(StepsToAttach(), 1);
  EXPECT_NEAR(hook->GetLength(), 16.0f, 1e-3f);
  // A bouncy limit stays bouncy while it is reeled in.
  engine::SoftJointLimit bouncy = hook->attachJoints.front()->LinearLimit();
  bouncy.bounciness = 0.3f;
  bouncy.contactDistance = 0.1f;
  hook->attachJoints.front()->SetLinearLimit(bouncy);
  float expected = 16.0f;
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    expected = expected > 10.0f ? expected - 0.5f : expected;
    ASSERT_NEAR(hook->GetLength(), expected, 1e-3f) << "step " << i;
    EXPECT_EQ(hook->attachJoints.front()->LinearLimit().bounciness, 0.3f);
    EXPECT_EQ(hook->attachJoints.front()->LinearLimit().contactDistance, 0.1f);
    // The climber is drawn in with the rope.
    EXPECT_LE(Vector3::Distance(body->Position(), point.transform().Position()), expected + 0.5f + 1e-3f);
  }
  EXPECT_NEAR(hook->GetLength(), 10.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(body->Position(), point.transform().Position()), 10.0f, 0.05f);
}

TEST_F(HookTest, EventsComeInOrderAndAReleaseSeesTheRopeBeforeItGoes) {
  Grabbable& point = Point({0.0f, 4.0f, 3.0f});
  // Nothing out: neither a release nor a shot without a target raises anything.
  hook->HookRelease();
  hook->SetTarget(nullptr);
  hook->FireHook();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hook->ownState, HookState::Untargeted);

  hook->SetTarget(&point.transform());
  EXPECT_EQ(events, (std::vector<std::string>{"fire"}));
  EXPECT_EQ(hook->ownState, HookState::Approaching);
  ASSERT_GT(StepsToAttach(), 0);
  EXPECT_TRUE(Coiled(point));
  EXPECT_EQ(hook->attachJoints.front()->YMotion(), ConfigurableJointMotion::Limited);
  EXPECT_EQ(hook->attachJoints.front()->ZMotion(), ConfigurableJointMotion::Limited);
  EXPECT_EQ(hook->attachJoints.front()->XMotion(), ConfigurableJointMotion::Locked);

  // Firing while a shot is out changes nothing.
  hook->FireHook();
  EXPECT_EQ(events, (std::vector<std::string>{"fire", "attach"}));
  EXPECT_EQ(hook->ownState, HookState::Held);

  std::vector<std::string> seen;
  hook->OnHookPrelease([&] {
    seen.push_back(std::string("prerelease target=") + (hook->GetTarget() ? "yes" : "no") +
                   " length=" + std::to_string(static_cast<int>(std::lround(hook->GetLength()))));
  });
  hook->OnHookRelease([&] {
    seen.push_back(std::string("release target=") + (hook->GetTarget() ? "yes" : "no") +
                   " free=" + (hook->attachJoints.front()->YMotion() == ConfigurableJointMotion::Free ? "yes" : "no"));
  });
  events.clear();
  hook->HookRelease();
  EXPECT_EQ(events, (std::vector<std::string>{"prerelease", "release"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"prerelease target=yes length=5", "release target=no free=yes"}));
  EXPECT_FALSE(Coiled(point));
  EXPECT_EQ(hook->ownState, HookState::Untargeted);

  events.clear();
  hook->HookRelease();
  EXPECT_TRUE(events.empty());
}

TEST_F(HookTest, AShotFiredAtTheTrackersTargetTakesItAndAReleaseInFlightEndsIt) {
  Grabbable& point = Point({0.0f, 5.0f, 8.0f});
  Steps(2);  // the tracker takes the point in and chooses it
  hook->hookSpeed = 1.0f;
  hook->FireHook();
  ASSERT_EQ(hook->ownState, HookState::Approaching);
  EXPECT_EQ(hook->GetTarget(), &point.transform());
  EXPECT_EQ(core->tracker->GetTarget(), nullptr) << "the tracker handed its target over";
  Steps(2);
  hook->HookRelease();
  EXPECT_EQ(events, (std::vector<std::string>{"fire", "prerelease", "release"}));
  EXPECT_FALSE(Coiled(point));
  Steps(1);
  testing_support::ExpectNear(connector->transform().Position(), hook->transform().Position());
}

TEST_F(HookTest, AShotWhoseGrabPointGoesEndsWithARelease) {
  Grabbable& point = Point({0.0f, 5.0f, 8.0f});
  hook->hookSpeed = 0.5f;
  hook->SetTarget(&point.transform());
  Steps(2);
  engine::Destroy(&point.gameObject());
  Steps(2);
  EXPECT_EQ(hook->ownState, HookState::Untargeted);
  EXPECT_EQ(events, (std::vector<std::string>{"fire", "prerelease", "release"}));
}

TEST_F(HookTest, AShotAtAPointRightNextToTheClimberGetsTheShortestRopeNotOneShorterThanItsBody) {
  // The tracker offers the nearest point ahead however near: a late press beside a grab point
  // catches at once, as far off as the climber happens to be.
  ASSERT_GT(hook->hookMin, 2.0f);
  for (const Vector3 at : {Vector3{0.0f, 0.3f, 0.8f}, Vector3{0.0f, -1.0f, 0.5f}}) {
    Grabbable& point = Point(at);
    Steps(2);  // the tracker takes it in and chooses it
    hook->FireHook();
    ASSERT_EQ(hook->GetTarget(), &point.transform());
    Steps(1);
    ASSERT_EQ(hook->ownState, HookState::Held);
    EXPECT_NEAR(hook->GetLength(), hook->hookMin, 1e-4f) << at.z;
    Steps(30);
    EXPECT_NEAR(Vector3::Distance(body->Position(), point.transform().Position()), hook->hookMin, 0.05f);
    hook->HookRelease();
    engine::Destroy(&point.gameObject());
    body->SetVelocity(Vector3::zero());
    body->SetPosition(Vector3::zero());
    Steps(1);
  }
}

TEST_F(HookTest, AThornyPointHurtsThrowsTheClimberUpAndAwayAndLetsGo) {
  for (float side : {-1.0f, 1.0f}) {
    events.clear();
    for (int i = 0; i < 3; ++i) core->BananaPicked();
    Grabbable& point = Point({0.0f, 3.0f, -4.0f * side}, true);
    // The tracker looks the way the climber moves.
    body->SetVelocity({0.0f, 0.0f, -0.01f * side});
    Steps(2);
    hook->hookSpeed = 4.0f;
    hook->FireHook();
    ASSERT_EQ(hook->GetTarget(), &point.transform()) << side;
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"fire", "attach", "prerelease", "release"}));
    EXPECT_EQ(hook->ownState, HookState::Untargeted);
    EXPECT_FALSE(Coiled(point));
    // (0, 2.5, away from the point) x 8, and the hit's cost.
    testing_support::ExpectNear(body->Velocity(), {0.0f, 20.0f, 8.0f * side}, 1e-3f);
    EXPECT_EQ(core->Energy(), 0.0f);
    EXPECT_GT(core->Invulnerability(), 1.9f);
    engine::Destroy(&point.gameObject());
    body->SetVelocity(Vector3::zero());
    body->SetPosition(Vector3::zero());
    Steps(120);  // the invulnerability runs out
  }
}

}  // namespace
