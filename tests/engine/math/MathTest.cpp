/*
 * Checks the scalar helpers, the quaternion conventions and the poses of a parent and its child
 * against values worked out by hand. Vectors are compared with a tolerance. Rotations are compared
 * by the angle between them, since one turn can be written with different Euler angles.
 */
#include <gtest/gtest.h>

#include "support/VectorNear.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testing_support::ExpectNear;

TEST(Mathf, SignOfZeroIsPlusOneAndHelpersClamp) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as plus; reading the sign bit would give
  // -1.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  // Lerp holds the fraction to 1 and stops at 10, while this one goes on to 10 * 1.5 = 15.
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::MoveTowards(0, 1, 0.25f), 0.25f);
  // The short way from 350 to 10 is 20 forward through 360, not 340 back.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
}

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
  // z first: +x turns to +y; then x: +y turns to +z; then y: +z turns to +x.
  const Quaternion q = Quaternion::Euler(90, 90, 90);
  // The expected side starts from up, which is where the z turn takes right, and then applies x
  // and y one at a time. Up goes to forward and forward to right, so both sides come to +x.
  ExpectNear(q * Vector3::right(), Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::up()));
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  // A positive turn about x tips the view downward.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 300}, {0, 0, 0}};
  for (Vector3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    const Quaternion q = Quaternion::Euler(e);
    // The angles themselves are not compared, as 270 could just as well come back as -90.
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f);
  }
}

TEST(Quaternion, LookRotationAndSlerp) {
  const Quaternion look = Quaternion::LookRotation({0, 0, -1});
  ExpectNear(look * Vector3::forward(), {0, 0, -1});
  // Many half turns take forward to -z; checking up as well pins this one to the vertical axis.
  ExpectNear(look * Vector3::up(), Vector3::up());
  const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0f, 0.01f);
  ExpectNear(Quaternion::Inverse(look) * (look * Vector3{1, 2, 3}), {1, 2, 3});
}

class TransformMath : public testing_support::EngineFixture {};

TEST_F(TransformMath, WorldAndLocalPosesThroughAParent) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({1, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // The child's {0, 0, 1} is doubled to {0, 0, 2}, turned by 90 about y to {2, 0, 0}, and moved by
  // the parent's {1, 0, 0} to {3, 0, 0}.
  ExpectNear(child->transform().Position(), {3, 0, 0});
  ExpectNear(child->transform().Forward(), Vector3::right());
  child->transform().SetPosition({1, 4, 0});
  // The way back: {1, 4, 0} less the parent's position is {0, 4, 0}, which the turn about y leaves
  // alone and the scale of 2 halves to {0, 2, 0}.
  ExpectNear(child->transform().LocalPosition(), {0, 2, 0});
  ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

}  // namespace
