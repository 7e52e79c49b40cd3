/*
 * Uses a configurable joint as a rope and checks the motion of the hanging body against pendulum
 * and free-fall formulas. Hang builds a bob with a body, a sphere and a joint tied to a world
 * point, and Rope sets the motions that make the joint a rope; the tests then step the world and
 * measure the distance from the anchor. Other tests change the joint while it is in use, tie it to
 * a kinematic body, or destroy one side and count what the physics world still holds. Distances
 * get a small tolerance because the solver works in discrete steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;
using physics_support::kStep;

namespace {

using M = ConfigurableJointMotion;

class RopeTest : public physics_support::PhysicsTest {
 protected:
  const Vector3 anchor{0.0f, 10.0f, 0.0f};

  // A bob hung from a world point on a rope of `length`, started at `position`.
  ConfigurableJoint* Hang(Vector3 position, float length, Rigidbody** bodyOut = nullptr) {
    GameObject* bob = Make("bob", position);
    Rigidbody* rb = AddBody(bob);
    AddSphere(bob, 0.25f, false);
    auto* joint = bob->AddComponent<ConfigurableJoint>();
    joint->SetConnectedAnchor(anchor);
    Rope(*joint, length);
    if (bodyOut) *bodyOut = rb;
    return joint;
  }
  // Locking x keeps the body in the y-z plane, while the two Limited axes share one limit on the
  // distance. That limit is a maximum only: the body may come nearer to the anchor, as a slack
  // rope allows. The second limit value is the bounciness, zero here.
  static void Rope(ConfigurableJoint& j, float length) {
    j.SetXMotion(M::Locked);
    j.SetYMotion(M::Limited);
    j.SetZMotion(M::Limited);
    j.SetLinearLimit({length, 0.0f, 0.0f});
  }
  float Distance(const Rigidbody& rb) const { return Vector3::Distance(rb.Position(), anchor); }
  // Positive when the body moves away from the anchor, negative when it moves towards it; it needs
  // a body that is not at the anchor itself, where there is no direction.
  float OutwardSpeed(const Rigidbody& rb) const {
    return Vector3::Dot(rb.Velocity(), (rb.Position() - anchor).Normalized());
  }
};

TEST_F(RopeTest, PendulumStaysWithinItsLengthAndSwingsWithThePendulumPeriod) {
  const float length = 4.0f;
  // Small enough for the formula 2 pi sqrt(length / g), which ignores the size of the swing, to
  // hold well within the 5% allowed below.
  const float start = 5.0f * Mathf::Deg2Rad;
  Rigidbody* rb = nullptr;
  Hang(anchor + Vector3{0.0f, -length * std::cos(start), length * std::sin(start)}, length, &rb);

  float farthest = 0.0f;
  std::vector<float> crossings;  // times of downward crossings of z = 0 (from + to -)
  float previousZ = rb->Position().z;
  // 1000 steps are 20 s, about five swings of roughly 4 s, which leaves room for the three
  // crossings required.
  for (int i = 1; i <= 1000; ++i) {
    Step();
    farthest = std::max(farthest, Distance(*rb));
    const float z = rb->Position().z;
    // Interpolates within the step so that the time is finer than kStep. Going from 0.03 to -0.01
    // in step 10 gives (9 + 0.75) * 0.02 = 0.195 s.
    if (previousZ > 0.0f && z <= 0.0f) crossings.push_back((i - 1 + previousZ / (previousZ - z)) * kStep);
    previousZ = z;
  }
  EXPECT_LE(farthest, length + 0.01f);
  ASSERT_GE(crossings.size(), 3u);
  // Crossings in one direction are a full period apart, so n of them span n - 1 periods.
  const float period = (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
  const float expected = 2.0f * Mathf::PI * std::sqrt(length / -Physics::Gravity().y);
  EXPECT_NEAR(period, expected, expected * 0.05f);
  EXPECT_FLOAT_EQ(rb->Position().x, 0.0f);
}

TEST_F(RopeTest, ZeroBouncinessLeavesNoOutwardSpeedAtTheLimit) {
  Rigidbody* rb = nullptr;
  Hang(anchor + Vector3{0.0f, -1.0f, 0.0f}, 3.0f, &rb);  // falls 2 units, then the rope goes taut
  int taut = -1;
  // Falling 2 units takes about 0.64 s, or 32 steps, so the loop also covers the time after the
  // rope goes taut.
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_LE(Distance(*rb), 3.0f + 0.01f);
    if (taut < 0 && Distance(*rb) > 2.99f) taut = i;
    // Tested from the very step that reaches the limit, so the outward speed must be gone within
    // that step and stay gone.
    if (taut >= 0) {
      EXPECT_NEAR(OutwardSpeed(*rb), 0.0f, 1e-3f) << "step " << i;
    }
  }
  ASSERT_GE(taut, 0);
  EXPECT_NEAR(Distance(*rb), 3.0f, 0.01f);  // it did not bounce back up
}

TEST_F(RopeTest, FullBouncinessSendsTheBodyBack) {
  Rigidbody* rb = nullptr;
  ConfigurableJoint* j = Hang(anchor + Vector3{0.0f, -1.0f, 0.0f}, 3.0f, &rb);
  j->SetLinearLimit({3.0f, 1.0f, 0.0f});
  float fastestUp = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Step();
    // Stays at 0 during the fall, when y speed is negative, so it records the rebound alone.
    fastestUp = std::max(fastestUp, rb->Velocity().y);
  }
  // It hit the limit at about sqrt(2 g 2) (6.3 units/s on Earth) and came back up at most that fast.
  const float impact = std::sqrt(4.0f * -Physics::Gravity().y);
  // From v * v = 2 g h with h = 2. The lower bound allows for some loss in the steps, the upper
  // one catches a bounce that gains noticeable energy.
  EXPECT_GT(fastestUp, 0.8f * impact);
  EXPECT_LT(fastestUp, 1.06f * impact);
}

TEST_F(RopeTest, FreeingTheJointLetsTheBodyFlyOnWithItsVelocity) {
  Rigidbody* rb = nullptr;
  ConfigurableJoint* j = Hang(anchor + Vector3{0.0f, -4.0f * std::cos(0.6f), -4.0f * std::sin(0.6f)}, 4.0f, &rb);
  // Swing down to the lowest point, where it moves along +z.
  for (int i = 0; i < 200 && !(rb->Position().z >= 0.0f && rb->Velocity().z > 0.0f); ++i) Step();
  // Proves that the loop ended at the lowest point and not by running out of steps; a drop from
  // 0.6 rad gives about 3.7 units/s there.
  ASSERT_GT(rb->Velocity().z, 1.0f);
  const Vector3 before = rb->Velocity();
  j->SetYMotion(M::Free);
  j->SetZMotion(M::Free);
  Step();
  EXPECT_NEAR(rb->Velocity().z, before.z, 1e-4f);
  // With the rope gone, gravity alone acts: one step changes y speed by about -0.196.
  EXPECT_NEAR(rb->Velocity().y, before.y + Physics::Gravity().y * kStep, 1e-3f);
  Step(25);
  EXPECT_GT(Distance(*rb), 4.5f);
  // x is still Locked, yet with y and z Free the world keeps no joint.
  EXPECT_EQ(Counts().joints, 0);
}

TEST_F(RopeTest, ANewLimitOrALockTakesEffectAtOnce) {
  Rigidbody* rb = nullptr;
  ConfigurableJoint* j = Hang(anchor + Vector3{0.0f, -4.0f, 0.0f}, 4.0f, &rb);
  Step(5);
  // The bob hangs at 4, so the shorter rope has to pull it in by 1.5 units within one step.
  j->SetLinearLimit({2.5f, 0.0f, 0.0f});
  Step();
  EXPECT_LE(Distance(*rb), 2.5f + 0.01f);

  // Locked: a fixed point where the anchors meet (the anchor is the bob's centre).
  j->SetYMotion(M::Locked);
  // Both axes must be locked: with one still Limited the joint remains a rope, as the mixed
  // motions test shows.
  j->SetZMotion(M::Locked);
  Step();
  EXPECT_NEAR(Distance(*rb), 0.0f, 0.01f);
  Step(30);
  EXPECT_NEAR(Distance(*rb), 0.0f, 0.01f);

  // A new connected anchor moves the fixed point.
  j->SetConnectedAnchor(anchor + Vector3{0.0f, 0.0f, 3.0f});
  Step();
  EXPECT_NEAR(Vector3::Distance(rb->Position(), anchor + Vector3{0.0f, 0.0f, 3.0f}), 0.0f, 0.01f);
}

TEST_F(RopeTest, SeveralJointsOnOneBodyAllHold) {
  GameObject* bob = Make("bob", {0.0f, 6.0f, 0.0f});
  Rigidbody* rb = AddBody(bob);
  const Vector3 left{0.0f, 10.0f, -3.0f};
  const Vector3 right{0.0f, 10.0f, 3.0f};
  for (Vector3 point : {left, right}) {
    auto* j = bob->AddComponent<ConfigurableJoint>();
    j->SetConnectedAnchor(point);
    // Each anchor is 3 units to the side, so a rope of 5 reaches 4 down (3-4-5 triangle), to y =
    // 6, where the bob already starts.
    Rope(*j, 5.0f);
  }
  EXPECT_EQ(bob->GetComponents<Rigidbody>().size(), 1u);  // the joints share the body
  Step(200);
  EXPECT_LE(Vector3::Distance(rb->Position(), left), 5.0f + 0.01f);
  EXPECT_LE(Vector3::Distance(rb->Position(), right), 5.0f + 0.01f);
  EXPECT_NEAR(rb->Position().y, 6.0f, 0.05f);  // hangs in the V, 4 units below the anchors
  EXPECT_EQ(Counts().joints, 2);
}

TEST_F(RopeTest, RopeToAMovingKinematicBodyFollowsIt) {
  GameObject* hookObject = Make("connector", anchor);
  Rigidbody* connector = AddBody(hookObject, false);
  connector->SetIsKinematic(true);
  GameObject* bob = Make("bob", anchor + Vector3{0.0f, -3.0f, 0.0f});
  Rigidbody* rb = AddBody(bob);
  auto* j = bob->AddComponent<ConfigurableJoint>();
  j->SetConnectedBody(connector);
  Rope(*j, 3.0f);
  Step(10);
  for (int i = 0; i < 50; ++i) {
    // The game places the connector by its transform; the rope must follow.
    hookObject->transform().SetPosition(anchor + Vector3{0.0f, 0.0f, 0.1f * static_cast<float>(i)});
    Step();
    // The connector jumps 0.1 units a step, or 5 units/s, hence a wider tolerance than for a fixed
    // anchor.
    EXPECT_LE(Vector3::Distance(rb->Position(), connector->Position()), 3.0f + 0.05f) << i;
  }
  // The last pass has i = 49, and 49 * 0.1 = 4.9.
  EXPECT_NEAR(connector->Position().z, 4.9f, 1e-4f);  // the kinematic body went where it was put
}

TEST_F(RopeTest, DestroyingEitherSideRemovesTheJointCleanly) {
  GameObject* hookObject = Make("connector", anchor);
  Rigidbody* connector = AddBody(hookObject, false);
  connector->SetIsKinematic(true);
  Rigidbody* rb = nullptr;
  ConfigurableJoint* j = Hang(anchor + Vector3{0.0f, -3.0f, 0.0f}, 3.0f, &rb);
  j->SetConnectedBody(connector);
  // Hang set a world point, but with a connected body the anchor is relative to that body; left
  // alone it would lie 10 units above the connector.
  j->SetConnectedAnchor({});  // the connector's centre
  Step(3);
  EXPECT_EQ(Counts().joints, 1);
  Destroy(hookObject);
  Step(15);
  EXPECT_EQ(j->ConnectedBody(), nullptr);
  EXPECT_EQ(Counts().joints, 0);
  // In 0.3 s of free fall the bob drops about 0.45 from 3 units below the anchor, while a rope
  // still in place would hold it at 3.
  EXPECT_LT(rb->Position().y, anchor.y - 3.3f);  // falls freely now

  Destroy(j);
  Step();
  Destroy(&rb->gameObject());
  Step();
  // The connector went earlier and had no collider, so the bob's body and sphere were the last
  // ones left.
  EXPECT_EQ(Counts().bodies, 0);
  EXPECT_EQ(Counts().fixtures, 0);
}

TEST_F(RopeTest, JointAddsTheBodyItNeeds) {
  GameObject* go = Make("lonely", {0.0f, 0.0f, 0.0f});
  go->AddComponent<ConfigurableJoint>();
  EXPECT_NE(go->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(RopeTest, MixedPlaneMotionsTakeTheLooserOneAndWarn) {
  Rigidbody* rb = nullptr;
  ConfigurableJoint* j = Hang(anchor + Vector3{0.0f, -2.0f, 0.0f}, 2.0f, &rb);
  j->SetYMotion(M::Locked);  // z stays Limited: a rope
  Step(50);
  EXPECT_TRUE(Logged(LogType::Warning, "looser"));
  // Had the lock won, the bob would have been pulled up to the anchor, at distance 0.
  EXPECT_NEAR(Distance(*rb), 2.0f, 0.01f);
}

}  // namespace
