/*
 * Instantiates the climber template and checks how its parts are wired: the components on the
 * root, the objects directly under it, the references and tuning values the controller holds, and
 * the hook's connector with its joints. The fixture makes a new climber for each test and hands
 * over its root and PlayerCore. The last test looks at the layer collision matrix instead, which
 * decides what the climber's collider and its tracker can meet.
 */
#include <gtest/gtest.h>

#include "content/PhysicsLayers.h"
#include "content/templates/ClimberTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "game/player/EnergyCounter.h"
#include "game/player/PlayerCore.h"
#include "game/player/PlayerHook.h"
#include "game/player/PlayerTargetTracker.h"
#include "tests/game/support/GameFixture.h"

using Varko::Player::PlayerCore;

namespace {

class ClimberTemplate : public game_testing::GameFixture {
 protected:
  engine::GameObject* root = nullptr;
  PlayerCore* core = nullptr;
  void SetUp() override {
    GameFixture::SetUp();
    root = engine::Instantiate(engine::Resources::LoadTemplate(content::kClimberTemplate));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use root and
    // core without checking them.
    ASSERT_NE(root, nullptr);
    core = root->GetComponent<PlayerCore>();
    ASSERT_NE(core, nullptr);
  }
  // Only the immediate parent counts: a part nested one level deeper fails, and so does a null
  // component.
  bool DirectChild(const engine::Component* c) const { return c && c->gameObject().Parent() == root; }
};

TEST_F(ClimberTemplate, TheRootCarriesBodyColliderAndControllerWithItsPartsAsDirectChildren) {
  ASSERT_TRUE(core->ownRigidbody);
  EXPECT_EQ(&core->ownRigidbody->gameObject(), root);
  EXPECT_FALSE(core->ownRigidbody->IsKinematic());
  auto* collider = root->GetComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->IsTrigger());
  EXPECT_EQ(root->Layer(), content::PhysicsLayers::Player);

  EXPECT_TRUE(DirectChild(core->hook.Get()));
  EXPECT_TRUE(DirectChild(core->tracker.Get()));
  EXPECT_TRUE(DirectChild(core->energyMeter.Get()));
  EXPECT_NE(core->energyMeter->GetComponent<engine::Canvas>(), nullptr);
  // The rotator is passed as its transform, because DirectChild takes a component.
  EXPECT_TRUE(DirectChild(&core->varkoRotator.Get()->gameObject().transform()));
  EXPECT_EQ(core->tracker->gameObject().Layer(), content::PhysicsLayers::Tracker);

  // Everything the controller is given is there, and the tuning came from the settings asset.
  EXPECT_TRUE(core->tailCore && core->ownMesh && core->ownAnim && core->flag);
  EXPECT_TRUE(core->bananaDropPrefab);
  EXPECT_GT(core->velocityBoost, 0.0f);
  EXPECT_GT(core->speedLimit, 0.0f);
  // With the 0.02 here as the length of a step, the limit has to stay below 100: at 100 the
  // climber would cover 2 units in one step.
  EXPECT_LT(core->speedLimit * 0.02f, 2.0f) << "below what one physics step carries";
  EXPECT_GT(core->climbingSpeed, 0.0f);
  EXPECT_GT(core->energyConsumption, 0.0f);
  EXPECT_GT(core->hook->hookSpeed, 0.0f);
  // Hook speed and catch distance are tied together, so raising the speed in the settings may call
  // for a larger kCatchDistance.
  EXPECT_LT(core->hook->hookSpeed, 2.0f * Varko::Player::PlayerHook::kCatchDistance) << "a shot never flies past its catch";
  EXPECT_GT(core->hook->hookMax, 0.0f);
  EXPECT_GT(core->hook->hookMaxComply, 0.0f);
  EXPECT_FALSE(Logged(engine::LogType::Error, "Climber"));
}

TEST_F(ClimberTemplate, TheConnectorIsAKinematicBodyThatTouchesNothingTiedToTheClimberByAFreeJoint) {
  const Varko::Player::PlayerHook& hook = *core->hook;
  ASSERT_TRUE(hook.hookConnector);
  EXPECT_TRUE(hook.hookConnector->IsKinematic());
  EXPECT_FALSE(hook.hookConnector->UseGravity());
  // The search includes the connector's children, so a collider added anywhere below it fails too.
  EXPECT_EQ(hook.hookConnector->gameObject().GetComponentInChildren<engine::Collider>(), nullptr);
  EXPECT_EQ(hook.core.Get(), core);
  // An empty list would let the loop below pass without checking a single joint.
  ASSERT_FALSE(hook.attachJoints.empty());
  for (const auto& joint : hook.attachJoints) {
    ASSERT_TRUE(joint);
    // The joints tie back to the climber's own body, with y and z left free; x is not checked
    // here.
    EXPECT_EQ(joint->ConnectedBody(), core->ownRigidbody.Get());
    EXPECT_EQ(joint->YMotion(), engine::ConfigurableJointMotion::Free);
    EXPECT_EQ(joint->ZMotion(), engine::ConfigurableJointMotion::Free);
  }
}

TEST_F(ClimberTemplate, ItsOwnColliderMeetsPickupsAndHazardsAndItsTrackerOnlyGrabPoints) {
  using namespace content::PhysicsLayers;
  for (int layer : {Pickup, Hazard, Default}) {
    // The query tells whether a pair is ignored, so false means that the two layers do collide.
    // For these three layers the player and the tracker have to be exact opposites.
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Player, layer)) << layer;
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Tracker, layer)) << layer;
  }
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(Tracker, Grabbable));
  // The climber's body passes through grab points; only the tracker meets them.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Player, Grabbable));
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(Player, Debris)) << "dropped bananas are scenery";
}

}  // namespace
