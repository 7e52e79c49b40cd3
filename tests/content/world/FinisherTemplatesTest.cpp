/*
 * Instantiates the finisher's floor and top templates and checks first how they are put together,
 * then how they behave as frames pass. The floor tests share one helper that hands back the
 * floor's BuildingLevel, and reach its windows, traps, climb zone, panel and confetti through that
 * component. The layout checks read a floor just after it is made, while the trap and roof checks
 * need stepped frames before there is anything to see.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/PhysicsLayers.h"
#include "content/world/FinisherTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/world/BuildingClimbable.h"
#include "game/world/BuildingLevel.h"
#include "game/world/BuildingRoof.h"
#include "game/world/BuildingTrap.h"
#include "game/world/BuildingWindow.h"
#include "tests/game/support/GameFixture.h"

using namespace Varko::Environment::Finisher;

namespace {

class FinisherTemplates : public game_testing::GameFixture {
 protected:
  // Each call makes a new floor at the origin with no rotation, so the world positions the tests
  // read are also positions within the floor.
  BuildingLevel& Floor(float height) {
    engine::GameObject* floor = engine::Instantiate(content::FinisherFloorTemplate(height), engine::Vector3{}, engine::Quaternion::identity());
    EXPECT_NE(floor, nullptr);
    return *floor->GetComponent<BuildingLevel>();
  }
};

TEST_F(FinisherTemplates, AFloorHasSixWindowsWithTrapsBehindAZoneAPanelAndConfetti) {
  BuildingLevel& floor = Floor(4.5f);
  // These sizes must hold before the loop below, which indexes both lists up to 5.
  ASSERT_EQ(floor.windows.size(), 6u);
  ASSERT_EQ(floor.traps.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(floor.windows[i]->IsBroken());
    EXPECT_TRUE(floor.windows[i]->meshWhole->ActiveSelf());
    // Indices 0-2 form the left side, 3-5 the right; each trap stands at its window.
    const float z = floor.windows[i]->transform().Position().z;
    // Window 2 must have a negative z and window 3 a z of zero or more.
    EXPECT_EQ(z < 0.0f, i < 3);
    EXPECT_NEAR(floor.traps[i]->transform().Position().z, z, 1e-4f);
    EXPECT_NEAR(floor.traps[i]->transform().Position().y, floor.windows[i]->transform().Position().y, 1e-4f);
    EXPECT_FALSE(floor.traps[i]->IsActive());
    EXPECT_EQ(floor.traps[i]->gameObject().Layer(), content::PhysicsLayers::Hazard);
  }
  ASSERT_TRUE(floor.climbable);
  EXPECT_EQ(floor.climbable->ownFloor.Get(), &floor);
  EXPECT_EQ(floor.climbable->gameObject().Layer(), content::PhysicsLayers::Hazard);
  ASSERT_TRUE(floor.sideImage);
  ASSERT_TRUE(floor.sideText);
  // The panel's text is read with no frame between, so SetMultiplier has to write it at once.
  floor.SetMultiplier(7);
  EXPECT_EQ(floor.sideText->text(), "x7");
  EXPECT_GE(floor.sideText->FontSize(), 100);
  ASSERT_FALSE(floor.confetti.empty());
  for (const auto& piece : floor.confetti) EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(FinisherTemplates, FloorsOfEachHeightAreTheirOwnTemplate) {
  // A template is told apart by its path: asking twice for one height gives the same path, another
  // height a different one.
  EXPECT_EQ(content::FinisherFloorTemplate(4.5f).Path(), content::FinisherFloorTemplate(4.5f).Path());
  EXPECT_NE(content::FinisherFloorTemplate(4.5f).Path(), content::FinisherFloorTemplate(6.0f).Path());
  // The zone covers the whole floor, so a climber going up passes from zone to zone.
  BuildingLevel& tall = Floor(6.0f);
  const engine::PlaneSection zone = tall.climbable->GetComponent<engine::Collider>()->Section();
  // The floor stands at y 0 and is 6 high, so a centre of 3 with a half extent of 3 covers y 0 to
  // 6.
  EXPECT_NEAR(zone.center.y, 3.0f, 1e-4f);
  EXPECT_NEAR(zone.halfExtents.y, 3.0f, 1e-4f);
}

TEST_F(FinisherTemplates, ATrapAttacksOnlyWhileActiveAndStoppingLowersItsHitbox) {
  BuildingTrap& trap = *Floor(4.5f).traps[4];
  Frames(600);
  EXPECT_FALSE(trap.HitboxRaised()) << "an inactive trap never raises it";
  trap.SetActive(true);
  bool raised = false;
  float raisedFor = 0.0f, loweredFor = 0.0f;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    // Sampled after each frame: one raised frame is enough to set the flag, while the two sums
    // split the 600 frames. 100 raised frames would be a share of about 0.17 and pass the limit
    // below, 200 would fail it.
    raised = raised || trap.HitboxRaised();
    (trap.HitboxRaised() ? raisedFor : loweredFor) += kFrame;
  }
  EXPECT_TRUE(raised);
  // Dangerous for a short part of each attack, long enough apart for a climber to pass.
  EXPECT_LT(raisedFor, 0.25f * (raisedFor + loweredFor));
  while (!trap.HitboxRaised()) Frames(1);
  // The loop above ends with the hitbox raised, so the trap is switched off in the middle of an
  // attack.
  trap.SetActive(false);
  Frames(2);
  EXPECT_FALSE(trap.HitboxRaised());
  // The long wait shows that no later attack raises it again.
  Frames(600);
  EXPECT_FALSE(trap.HitboxRaised());
}

TEST_F(FinisherTemplates, TheRoofRisesWithItsAttachPointWhenRisen) {
  engine::GameObject* top = engine::Instantiate(engine::Resources::LoadTemplate(content::kFinisherTopTemplate), engine::Vector3{},
                                                engine::Quaternion::identity());
  ASSERT_NE(top, nullptr);
  auto* roof = top->GetComponent<BuildingRoof>();
  ASSERT_NE(roof, nullptr);
  ASSERT_TRUE(roof->attachPoint);
  ASSERT_FALSE(roof->confetti.empty());
  EXPECT_EQ(top->Layer(), content::PhysicsLayers::Hazard);
  Frames(30);
  const float down = roof->attachPoint->Position().y;
  EXPECT_LT(down, 0.0f) << "hidden in the top floor until it rises";
  // The attach point is read through its world position, so it has to travel with the animated
  // roof: from below 0 to above 1 within 120 frames.
  roof->ownAnim->SetBool("Risen", true);
  Frames(120);
  EXPECT_GT(roof->attachPoint->Position().y, 1.0f);
}

}  // namespace
