/*
 * Checks which trigger messages are sent, to whom and how often, as colliders meet, part, move,
 * get disabled or are destroyed. SetUp places a static trigger zone and a moving runner, and their
 * loggers write lines such as "zone enter runner" into one shared log. The runner starts without a
 * collider, so nothing meets the zone until a test adds one. Most tests then step the world and
 * count lines; some also compare body, fixture and joint counts to see what is left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;
using physics_support::CountOf;
using physics_support::TriggerLog;

namespace {

// A trigger box at z = 5 and a runner that crosses it along +z at 10 units/s, without gravity.
class TriggerTest : public physics_support::PhysicsTest {
 protected:
  std::vector<std::string> log;
  GameObject* zone = nullptr;
  GameObject* runner = nullptr;
  Rigidbody* body = nullptr;

  // The base SetUp runs first, before any object is made. The body already has its speed here, so
  // a test that wants the runner to stand still has to clear it.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = Make("zone", {0.0f, 0.0f, 5.0f});
    AddBox(zone, {1.0f, 1.0f, 1.0f}, true);
    zone->AddComponent<TriggerLog>(&log, "zone");
    runner = Make("runner", {0.0f, 0.0f, 0.0f});
    body = AddBody(runner, false);
    body->SetVelocity({0.0f, 0.0f, 10.0f});
    runner->AddComponent<TriggerLog>(&log, "runner");
  }
};

TEST_F(TriggerTest, EnteringAndLeavingGivesOneEnterAndOneExitOnEachSide) {
  AddSphere(runner, 0.5f, false);
  Step(25);  // z 0 -> 5
  // Comparing the whole log also fixes the order: the zone hears before the runner.
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter runner", "runner enter zone"}));
  Step(25);  // z 5 -> 10
  EXPECT_EQ(CountOf(log, "zone enter runner"), 1);
  EXPECT_EQ(CountOf(log, "runner enter zone"), 1);
  EXPECT_EQ(CountOf(log, "zone exit runner"), 1);
  EXPECT_EQ(CountOf(log, "runner exit zone"), 1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, AChildColliderBelongsToTheParentsBodyAndBothObjectsHear) {
  GameObject* child = Make("feet", {0.0f, 0.0f, 0.0f}, &runner->transform());
  child->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  // The child has no body of its own, so the collider attaches to the runner's, one level up.
  Collider* feet = AddSphere(child, 0.5f, false);
  child->AddComponent<TriggerLog>(&log, "feet");
  EXPECT_EQ(feet->AttachedRigidbody(), body);
  Step(25);
  // The child moved with the parent's body and reached the zone.
  EXPECT_EQ(CountOf(log, "feet enter zone"), 1);
  EXPECT_EQ(CountOf(log, "runner enter zone"), 1);
  // The zone is told of the object that holds the collider, not of the one that holds the body.
  EXPECT_EQ(CountOf(log, "zone enter feet"), 1);
  EXPECT_NEAR(child->transform().Position().z, 5.0f, 1e-3f);
}

TEST_F(TriggerTest, AttachedRigidbodyIsTheNearestEnabledBodyUpTheChain) {
  GameObject* middle = Make("middle", {}, &runner->transform());
  GameObject* leaf = Make("leaf", {}, &middle->transform());
  Collider* c = AddSphere(leaf, 0.5f, true);
  EXPECT_EQ(c->AttachedRigidbody(), body);
  Rigidbody* own = AddBody(middle, false);
  // No step is taken between these checks: adding or disabling a body shows in the lookup at once.
  // A disabled body is passed over and the search goes on upwards, until none is left and the
  // result is null.
  EXPECT_EQ(c->AttachedRigidbody(), own);
  own->SetEnabled(false);
  EXPECT_EQ(c->AttachedRigidbody(), body);
  body->SetEnabled(false);
  EXPECT_EQ(c->AttachedRigidbody(), nullptr);
}

TEST_F(TriggerTest, TheLayerMatrixKeepsAPairApart) {
  AddSphere(runner, 0.5f, false);
  runner->SetLayer(8);
  zone->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  // Set as (8, 9) and read as (9, 8): the order of the two layers does not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  // 50 steps carry the runner from z 0 to 10, right across the zone, so an empty log means the
  // pair was ignored.
  Step(50);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, TheLayerMatrixLetsSolidsPassThrough) {
  // A box falls onto a solid floor; on ignored layers it falls through.
  auto drop = [&](bool ignore) {
    // Drops the fixture's zone and runner along with the previous round's floor and crate. The
    // fixture's pointers must not be used after this.
    Runtime::Reset();
    Physics::IgnoreLayerCollision(3, 4, ignore);
    GameObject* floor = Make("floor", {0.0f, -1.0f, 0.0f});
    AddBox(floor, {1.0f, 1.0f, 10.0f}, false);
    floor->SetLayer(4);
    GameObject* crate = Make("crate", {0.0f, 1.0f, 0.0f});
    Rigidbody* rb = AddBody(crate);
    AddBox(crate, {1.0f, 1.0f, 1.0f}, false);
    crate->SetLayer(3);
    Step(100);
    return rb->Position().y;
  };
  // The crate is 1 high, so its centre rests 0.5 above the floor's top, at 0. Falling freely for
  // 100 steps it drops about 2.02 times gravity, far below -5 at ordinary settings.
  EXPECT_NEAR(drop(false), 0.0f, 0.05f);  // resting on the floor's top at y = -0.5
  EXPECT_LT(drop(true), -5.0f);
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerEachOther) {
  GameObject* other = Make("other", {0.0f, 0.0f, 5.0f});
  AddBox(other, {1.0f, 1.0f, 1.0f}, false);
  other->AddComponent<TriggerLog>(&log, "other");
  // The two boxes fill the same space, but neither has a body. The runner has no collider here and
  // cannot add lines.
  Step(5);
  EXPECT_EQ(CountOf(log, "zone enter other"), 0);
  EXPECT_EQ(CountOf(log, "other enter zone"), 0);
}

TEST_F(TriggerTest, AKinematicBodyMovedByItsTransformTriggers) {
  body->SetIsKinematic(true);
  // A trigger against the trigger zone: with a body on one side, two triggers report each other.
  AddSphere(runner, 0.5f, true);
  Step();
  // 5.2 lies inside the zone, which spans z 4.5 to 5.5. The kinematic body ignores the speed given
  // in SetUp, so it gets there by this write alone.
  runner->transform().SetPosition({0.0f, 0.0f, 5.2f});
  Step();
  EXPECT_EQ(CountOf(log, "zone enter runner"), 1);
  body->MovePosition({0.0f, 0.0f, 9.0f});
  Step();
  EXPECT_FLOAT_EQ(body->Position().z, 9.0f);
  EXPECT_EQ(CountOf(log, "zone exit runner"), 1);
}

TEST_F(TriggerTest, DisabledBehavioursStillHearSoTheyMayWakeThemselves) {
  AddSphere(runner, 0.5f, false);
  auto* quiet = zone->AddComponent<TriggerLog>(&log, "quiet");
  // Only the behaviour is disabled; its object stays active and the zone's collider stays on.
  quiet->SetEnabled(false);
  Step(25);
  EXPECT_EQ(CountOf(log, "quiet enter runner"), 1);
}

TEST_F(TriggerTest, DisablingAColliderInsideEndsThePairWithoutAnExit) {
  Collider* c = AddSphere(runner, 0.5f, false);
  // Standing still inside the zone, the runner can end the pair only through its collider being
  // disabled.
  body->SetVelocity({});
  runner->transform().SetPosition({0.0f, 0.0f, 5.0f});
  Step();
  ASSERT_EQ(CountOf(log, "zone enter runner"), 1);
  c->SetEnabled(false);
  Step(3);
  EXPECT_EQ(CountOf(log, "zone exit runner"), 0);
  c->SetEnabled(true);
  Step();
  // The pair was dropped rather than kept, so enabling the collider again counts as a fresh enter.
  EXPECT_EQ(CountOf(log, "zone enter runner"), 2);
}

// A handler that deactivates its own object when something enters.
class VanishOnEnter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerTest, AHandlerThatDeactivatesItsObjectStopsFurtherCallsToIt) {
  AddSphere(runner, 0.5f, false);
  // Added before "after", so it is called first and the object is already inactive when that
  // logger's turn comes.
  auto* first = zone->AddComponent<VanishOnEnter>();
  (void)first;
  auto* after = zone->AddComponent<TriggerLog>(&log, "after");
  (void)after;
  Step(25);
  EXPECT_FALSE(zone->ActiveSelf());
  EXPECT_EQ(CountOf(log, "after enter runner"), 0);
  Step(30);
  EXPECT_EQ(CountOf(log, "zone exit runner"), 0);
  // By now the runner is at z 11, beyond where the zone was. Deactivating one side ends the pair
  // silently for the other side too.
  EXPECT_EQ(CountOf(log, "runner exit zone"), 0);
}

TEST_F(TriggerTest, DestroyingOneSideInsideIsClean) {
  AddSphere(runner, 0.5f, false);
  Step(25);
  ASSERT_EQ(CountOf(log, "runner enter zone"), 1);
  Destroy(zone);
  // Carries the runner from z 5 to 11, so an exit would have shown up if the pair had outlived the
  // zone.
  Step(30);
  EXPECT_EQ(CountOf(log, "runner exit zone"), 0);
  EXPECT_EQ(Counts().fixtures, 1);  // only the runner's
}

TEST_F(TriggerTest, AChildTriggerThatMovesOnTheBodyIsFollowed) {
  body->SetVelocity({});
  GameObject* arm = Make("arm", {}, &runner->transform());
  AddBox(arm, {0.5f, 0.5f, 0.5f}, true);
  Step();
  EXPECT_TRUE(log.empty());
  // Only the child's local offset changes; the body stays at the origin, so the fixture has to
  // follow the child's transform.
  arm->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});  // reaches into the zone
  Step();
  EXPECT_EQ(CountOf(log, "zone enter arm"), 1);
  EXPECT_EQ(CountOf(log, "runner enter zone"), 1);  // the body's object hears too
}

TEST_F(TriggerTest, TheCourseXDoesNotSeparateColliders) {
  AddSphere(runner, 0.5f, false);
  // The zone is at x = 0 and 1 wide, yet the runner meets it from x = 40: overlap is decided in y
  // and z.
  runner->transform().SetPosition({40.0f, 0.0f, 0.0f});
  body->SetVelocity({1.0f, 0.0f, 10.0f});
  Step(25);
  EXPECT_EQ(CountOf(log, "zone enter runner"), 1);
  EXPECT_NEAR(runner->transform().Position().x, 40.5f, 1e-3f);  // x carried along
}

TEST_F(TriggerTest, StaticCollidersPickUpTransformMovesOnSync) {
  AddSphere(runner, 0.5f, false);
  body->SetVelocity({});
  Step();
  zone->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Physics::SyncTransforms();
  Step();
  EXPECT_EQ(CountOf(log, "zone enter runner"), 1);
}

TEST_F(TriggerTest, SceneLoadsAndResetLeaveNothingBehind) {
  // The builder runs on each load. It adds no Rigidbody to b, so the second body counted below can
  // come only by way of the joint.
  SceneManager::RegisterScene("PhysicsScene", [] {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Rigidbody>();
    a->AddComponent<CapsuleCollider>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* rope = b->AddComponent<ConfigurableJoint>();
    rope->SetConnectedBody(a->GetComponent<Rigidbody>());
    rope->SetYMotion(ConfigurableJointMotion::Limited);
    rope->SetZMotion(ConfigurableJointMotion::Limited);
    rope->SetLinearLimit({2.0f, 0.0f, 0.0f});
  });
  // Gives the runner a fixture as well, so that a leftover runner would show in both counts.
  AddSphere(runner, 0.5f, false);
  ASSERT_TRUE(SceneManager::LoadScene("PhysicsScene"));
  Step(2);
  EXPECT_EQ(Counts().bodies, 2);
  EXPECT_EQ(Counts().fixtures, 2);
  EXPECT_EQ(Counts().joints, 1);
  ASSERT_TRUE(SceneManager::LoadScene("PhysicsScene"));  // the runner went with the old scene
  Step(2);
  // The same numbers as after the first load: had the old scene stayed, they would be 4, 4 and 2.
  EXPECT_EQ(Counts().bodies, 2);
  EXPECT_EQ(Counts().fixtures, 2);
  EXPECT_EQ(Counts().joints, 1);
  Runtime::Reset();
  EXPECT_EQ(Counts().bodies, 0);
  EXPECT_EQ(Counts().fixtures, 0);
  EXPECT_EQ(Counts().joints, 0);
}

TEST_F(TriggerTest, DestroyingAColliderComponentInsideIsClean) {
  Collider* c = AddSphere(runner, 0.5f, false);
  Step(25);
  ASSERT_EQ(CountOf(log, "zone enter runner"), 1);
  Destroy(c);
  Step(30);
  EXPECT_EQ(CountOf(log, "zone exit runner"), 0);
  EXPECT_EQ(Counts().fixtures, 1);  // the zone's
  EXPECT_EQ(Counts().bodies, 1);    // the runner keeps its body
}

}  // namespace
