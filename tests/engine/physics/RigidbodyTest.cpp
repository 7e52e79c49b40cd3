#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;
using physics_support::kStep;

namespace {

class RigidbodyTest : public physics_support::PhysicsTest {};

TEST_F(RigidbodyTest, GravityOffMeansNoFallAndOnMeansTheSettingsGravity) {
  Rigidbody* still = AddBody(Make("still", {0.0f, 5.0f, 0.0f}), false);
  Rigidbody* falling = AddBody(Make("falling", {0.0f, 5.0f, 2.0f}), true);
  Step(50);
  EXPECT_EQ(still->Position(), (Vector3{0.0f, 5.0f, 0.0f}));
  EXPECT_EQ(still->Velocity(), Vector3{});
  // Box2D integrates velocity first: after n steps v = n g dt and the drop is g dt^2 n (n + 1) / 2.
  // g is the settings asset's, which the game tunes.
  const float g = -Physics::Gravity().y;
  EXPECT_NEAR(falling->Velocity().y, -g, 1e-3f);
  EXPECT_NEAR(falling->Position().y, 5.0f - g * kStep * kStep * 50 * 51 / 2, 1e-3f);
  EXPECT_FLOAT_EQ(falling->Position().z, 2.0f);

  falling->SetUseGravity(false);
  const Vector3 v = falling->Velocity();
  Step(10);
  EXPECT_NEAR(falling->Velocity().y, v.y, 1e-5f);  // coasts on
}

TEST_F(RigidbodyTest, MovePositionArrivesWithinOneStep) {
  Rigidbody* dynamicBody = AddBody(Make("dynamic", {0.0f, 0.0f, 0.0f}), false);
  Rigidbody* kinematicBody = AddBody(Make("kinematic", {0.0f, 0.0f, 0.0f}), false);
  kinematicBody->SetIsKinematic(true);
  AddSphere(&dynamicBody->gameObject(), 0.5f, false);
  dynamicBody->gameObject().SetLayer(1);
  kinematicBody->gameObject().SetLayer(2);
  Physics::IgnoreLayerCollision(1, 2);

  dynamicBody->MovePosition({1.0f, 1.5f, 0.75f});
  kinematicBody->MovePosition({2.0f, -1.5f, 1.8f});  // 2.3 units: more than Box2D's 2 per step
  Step();
  EXPECT_NEAR(Vector3::Distance(dynamicBody->Position(), {1.0f, 1.5f, 0.75f}), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(kinematicBody->Position(), {2.0f, -1.5f, 1.8f}), 0.0f, 1e-5f);
  Step(5);  // and stays there: a kinematic move leaves no speed behind
  EXPECT_NEAR(Vector3::Distance(kinematicBody->Position(), {2.0f, -1.5f, 1.8f}), 0.0f, 1e-5f);
  EXPECT_EQ(dynamicBody->Velocity(), Vector3{});
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreVelocityAndGravity) {
  Rigidbody* rb = AddBody(Make("k", {0.0f, 1.0f, 0.0f}), true);
  rb->SetIsKinematic(true);
  rb->SetVelocity({0.0f, 3.0f, 3.0f});
  Step(10);
  EXPECT_EQ(rb->Position(), (Vector3{0.0f, 1.0f, 0.0f}));
}

TEST_F(RigidbodyTest, TransformWritesTeleportAndKeepTheVelocity) {
  Rigidbody* rb = AddBody(Make("b", {0.0f, 0.0f, 0.0f}), false);
  rb->SetVelocity({0.0f, 0.0f, 5.0f});
  Step(10);
  EXPECT_NEAR(rb->Position().z, 1.0f, 1e-4f);
  rb->transform().SetPosition({0.0f, 3.0f, -2.0f});
  Step();
  EXPECT_NEAR(rb->Position().z, -2.0f + 5.0f * kStep, 1e-4f);
  EXPECT_NEAR(rb->Position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(rb->Velocity().z, 5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, XIsCarriedWithoutForces) {
  Rigidbody* rb = AddBody(Make("b", {1.0f, 0.0f, 0.0f}), true);
  rb->SetVelocity({2.0f, 0.0f, 0.0f});
  Step(50);
  EXPECT_NEAR(rb->Position().x, 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(rb->Velocity().x, 2.0f);
  EXPECT_LT(rb->Position().y, -4.0f);  // gravity still pulls in the plane
}

TEST_F(RigidbodyTest, TurningInThePlaneTurnsTheTransformAboutX) {
  Rigidbody* rb = AddBody(Make("spinner", {0.0f, 0.0f, 0.0f}), false);
  AddBox(&rb->gameObject(), {1.0f, 1.0f, 1.0f}, false);
  rb->SetAngularVelocity({Mathf::PI / 2.0f, 0.0f, 0.0f});  // a quarter turn a second
  Step(50);
  // A quarter turn about +x takes the local forward to world down.
  const Vector3 forward = rb->transform().Forward();
  EXPECT_NEAR(forward.y, -1.0f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
  EXPECT_NEAR(rb->AngularVelocity().x, Mathf::PI / 2.0f, 1e-4f);

  rb->SetFreezeRotation(true);
  const Quaternion held = rb->Rotation();
  Step(10);
  EXPECT_EQ(rb->Rotation(), held);
}

TEST_F(RigidbodyTest, AChildBodyIsDrivenByItsOwnSimulation) {
  GameObject* parent = Make("parent", {0.0f, 0.0f, 0.0f});
  Rigidbody* p = AddBody(parent, false);
  GameObject* child = Make("child", {0.0f, 0.0f, 2.0f}, &parent->transform());
  Rigidbody* c = AddBody(child, false);
  p->SetVelocity({0.0f, 0.0f, 1.0f});
  c->SetVelocity({0.0f, 1.0f, 0.0f});
  Step(50);
  EXPECT_NEAR(Vector3::Distance(p->Position(), {0.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(c->Position(), {0.0f, 1.0f, 2.0f}), 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MassSharesAnImpactBetweenBodies) {
  // A heavy and a light ball meet head on; the light one leaves faster.
  Rigidbody* heavy = AddBody(Make("heavy", {0.0f, 0.0f, -1.0f}), false);
  Rigidbody* light = AddBody(Make("light", {0.0f, 0.0f, 1.0f}), false);
  AddSphere(&heavy->gameObject(), 0.5f, false);
  AddSphere(&light->gameObject(), 0.5f, false);
  heavy->SetMass(10.0f);
  light->SetMass(1.0f);
  heavy->SetVelocity({0.0f, 0.0f, 2.0f});
  light->SetVelocity({0.0f, 0.0f, -2.0f});
  Step(30);
  EXPECT_GT(heavy->Velocity().z, 0.0f);
  EXPECT_GT(light->Velocity().z, 0.0f);
  // Momentum is kept.
  EXPECT_NEAR(10.0f * heavy->Velocity().z + light->Velocity().z, 18.0f, 0.05f);
}

TEST_F(RigidbodyTest, DeactivationRemovesAndActivationRestoresTheBody) {
  GameObject* go = Make("b", {0.0f, 0.0f, 0.0f});
  Rigidbody* rb = AddBody(go, false);
  AddSphere(go, 0.5f, false);
  Step();
  EXPECT_EQ(Counts().bodies, 1);
  EXPECT_EQ(Counts().fixtures, 1);
  go->SetActive(false);
  EXPECT_EQ(Counts().bodies, 0);
  EXPECT_EQ(Counts().fixtures, 0);
  go->SetActive(true);
  rb->SetVelocity({0.0f, 0.0f, 1.0f});
  Step(5);
  EXPECT_EQ(Counts().bodies, 1);
  EXPECT_NEAR(rb->Position().z, 0.1f, 1e-4f);
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesItsCollidersStatic) {
  GameObject* go = Make("b", {0.0f, 0.0f, 0.0f});
  Rigidbody* rb = AddBody(go, false);
  Collider* c = AddSphere(go, 0.5f, false);
  Step();
  Destroy(rb);
  Step(2);  // destroyed at the end of the first frame, rebuilt as static in the next step
  EXPECT_EQ(c->AttachedRigidbody(), nullptr);
  EXPECT_EQ(Counts().bodies, 0);
  EXPECT_EQ(Counts().fixtures, 1);
  EXPECT_EQ(Physics::OverlapBox({0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}).size(), 1u);
}

}  // namespace

namespace {

// The nearest body up the chain is looked up again whenever a parent changes or a body comes or
// goes: a collider handed from one body to another, then to no body, moves with its new owner.
TEST_F(RigidbodyTest, AColliderMovedBetweenBodiesFollowsItsNewOwner) {
  auto found = [](float z) { return Physics::OverlapBox({0.0f, 0.0f, z}, {0.4f, 0.4f, 0.4f}).size(); };
  GameObject* a = Make("a", {0.0f, 0.0f, 0.0f});
  GameObject* b = Make("b", {0.0f, 0.0f, 20.0f});
  AddBody(a, false);
  Rigidbody* bodyB = AddBody(b, false);
  GameObject* part = Make("part", {0.0f, 0.0f, 0.0f}, &a->transform());
  AddBox(part, {1.0f, 1.0f, 1.0f}, true);
  Step();
  EXPECT_EQ(found(0.0f), 1u);
  part->transform().SetParent(&b->transform(), false);
  Step();
  EXPECT_EQ(found(0.0f), 0u);
  EXPECT_EQ(found(20.0f), 1u);
  b->transform().SetPosition({0.0f, 0.0f, 40.0f});
  Step();
  EXPECT_EQ(found(40.0f), 1u);
  part->transform().SetParent(nullptr);
  b->transform().SetPosition({0.0f, 0.0f, 60.0f});
  Step();
  EXPECT_EQ(found(40.0f), 1u);  // static now, where it was left
  EXPECT_EQ(found(60.0f), 0u);
  part->transform().SetParent(&b->transform(), false);
  Step();
  EXPECT_EQ(found(100.0f), 1u);
  Object::Destroy(bodyB);
  Step(2);  // the body is gone: its child is static where it was (local 40 under b at 60)
  EXPECT_EQ(part->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
  EXPECT_EQ(found(100.0f), 1u);
  EXPECT_EQ(Counts().bodies, 1);
}

}  // namespace
