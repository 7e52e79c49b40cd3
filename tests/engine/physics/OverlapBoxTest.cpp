#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;

namespace {

class OverlapBoxTest : public physics_support::PhysicsTest {
 protected:
  static std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().Name());
    return out;
  }
};

// The query box is centred at the origin with half extents 1 (y) and 1 (z).
struct Case {
  const char* name;
  Vector3 position;
  Vector3 eulerDegrees;
  bool expected;
};

TEST_F(OverlapBoxTest, FindsExactlyTheCollidersThatOverlap) {
  const Case cases[] = {
      {"inside", {0.0f, 0.0f, 0.0f}, {}, true},
      {"overlapsByAHair", {0.0f, 0.0f, 1.49f}, {}, true},   // unit box: its edge at z 0.99
      {"missesByAHair", {0.0f, 0.0f, 1.51f}, {}, false},    // its edge at z 1.01
      {"cornerOutside", {0.0f, 1.52f, 1.52f}, {}, false},
      // Turned 45 degrees about x, the unit box reaches 0.707 from its centre along y and z.
      {"turnedReaches", {0.0f, 0.0f, 1.65f}, {45.0f, 0.0f, 0.0f}, true},
      {"turnedMisses", {0.0f, 1.6f, 1.6f}, {45.0f, 0.0f, 0.0f}, false},
      {"farInX", {100.0f, 0.0f, 0.0f}, {}, true},  // x is not part of the course plane
  };
  for (const Case& c : cases) {
    GameObject* go = Make(c.name, c.position);
    go->transform().SetEulerAngles(c.eulerDegrees);
    AddBox(go, {1.0f, 1.0f, 1.0f}, true);
  }
  // Circles and capsules.
  AddSphere(Make("sphereTouching", {0.0f, 1.45f, 0.0f}), 0.5f, true);
  AddSphere(Make("sphereOff", {0.0f, 1.0f + 0.5f * 1.4142f + 0.05f, 1.0f + 0.5f * 1.4142f}), 0.5f, true);
  // Height 2 along z about z = 1.8 reaches back to z = 0.8; upright, its radius 0.5 only to 1.3.
  Make("capsuleAlongZ", {0.0f, 0.0f, 1.8f})->AddComponent<CapsuleCollider>()->SetDirection(2);
  Make("capsuleUpright", {0.0f, 0.0f, 1.8f})->AddComponent<CapsuleCollider>();

  const auto found = Names(Physics::OverlapBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.expected) expected.push_back(c.name);
  }
  expected.push_back("sphereTouching");
  expected.push_back("capsuleAlongZ");
  EXPECT_EQ(found, expected);  // in order of creation, without having stepped
}

TEST_F(OverlapBoxTest, LayerMaskAndEveryKindOfCollider) {
  GameObject* solid = Make("solid", {0.0f, 0.0f, 0.0f});
  AddBox(solid, {1.0f, 1.0f, 1.0f}, false);
  solid->SetLayer(3);
  GameObject* trigger = Make("trigger", {0.0f, 0.5f, 0.0f});
  AddSphere(trigger, 0.5f, true);
  GameObject* moving = Make("moving", {0.0f, -0.5f, 0.0f});
  AddBody(moving, false);
  AddSphere(moving, 0.5f, false);
  moving->SetLayer(5);

  EXPECT_EQ(Names(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f})), (std::vector<std::string>{"solid", "trigger", "moving"}));
  EXPECT_EQ(Names(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}, 1 << 3)), (std::vector<std::string>{"solid"}));
  EXPECT_EQ(Names(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}, (1 << 0) | (1 << 5))),
            (std::vector<std::string>{"trigger", "moving"}));
  // A body's collider is found where the body is now.
  moving->transform().SetPosition({0.0f, 0.0f, 30.0f});
  EXPECT_EQ(Names(Physics::OverlapBox({0.0f, 0.0f, 30.0f}, {0.5f, 0.5f, 0.5f})), (std::vector<std::string>{"moving"}));
  // Inactive colliders are not there.
  trigger->SetActive(false);
  EXPECT_EQ(Names(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f})), (std::vector<std::string>{"solid"}));
}

TEST_F(OverlapBoxTest, ScaleAndShapeChangesCount) {
  GameObject* go = Make("grows", {0.0f, 0.0f, 3.0f});
  BoxCollider* box = AddBox(go, {1.0f, 1.0f, 1.0f}, true);  // z 2.5 to 3.5
  EXPECT_TRUE(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}).empty());
  box->SetSize({1.0f, 1.0f, 5.0f});  // z 0.5 to 5.5
  EXPECT_EQ(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}).size(), 1u);
  box->SetSize({1.0f, 1.0f, 1.0f});
  EXPECT_TRUE(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}).empty());
  box->SetCenter({0.0f, 0.0f, -2.5f});  // z 0 to 1
  EXPECT_EQ(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}).size(), 1u);
  box->SetCenter({});
  go->transform().SetLocalScale({1.0f, 1.0f, 5.0f});
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapBox({}, {1.0f, 1.0f, 1.0f}).size(), 1u);
}

}  // namespace

namespace {

class StaticColliderMoves : public physics_support::PhysicsTest {
 protected:
  static int Found() { return static_cast<int>(Physics::OverlapBox({}, {0.5f, 0.5f, 0.5f}).size()); }
};

TEST_F(StaticColliderMoves, FollowWritesToTheirOwnOrAnAncestorsTransform) {
  GameObject* holder = Make("holder", {0.0f, 0.0f, 10.0f});
  GameObject* trigger = Make("trigger", {0.0f, 0.0f, 10.0f}, &holder->transform());
  AddBox(trigger, {1.0f, 1.0f, 1.0f}, true);
  Step();
  EXPECT_EQ(Found(), 0);
  holder->transform().SetPosition({});  // the parent moves: the static child goes with it
  EXPECT_EQ(Found(), 1);
  trigger->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
  Step();
  EXPECT_EQ(Found(), 0);
  trigger->transform().SetParent(nullptr);
  trigger->transform().SetPosition({0.0f, 0.2f, 0.0f});
  EXPECT_EQ(Found(), 1);
  holder->transform().SetPosition({0.0f, 0.0f, 30.0f});  // no longer its parent
  EXPECT_EQ(Found(), 1);
}

}  // namespace
