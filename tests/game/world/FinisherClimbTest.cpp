#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "content/world/CourseBuilder.h"
#include "content/world/CourseLoader.h"
#include "content/world/FinisherTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestInput.h"
#include "engine/physics/BoxCollider.h"
#include "game/level_ui/LevelPanel.h"
#include "game/world/Building.h"
#include "game/world/BuildingAutojumpZone.h"
#include "game/world/BuildingClimbable.h"
#include "game/world/BuildingLevel.h"
#include "game/world/BuildingRoof.h"
#include "game/world/BuildingTrap.h"
#include "tests/game/world/CourseObjectsFixture.h"
#include "tests/game/world/FinisherFixture.h"

using engine::Vector3;
using namespace Varko::Environment::Finisher;

namespace {

// A course of nothing but the finisher (five floors, a multiplier step of 2) with the climber
// and a level panel that only listens.
class FinisherClimbTest : public world_testing::CourseObjectsFixture {
 protected:
  static constexpr float kFloor = 4.5f;
  static constexpr float kFinisherZ = 200.0f;

  void SetUp() override {
    CourseObjectsFixture::SetUp();
    auto json = nlohmann::ordered_json::parse(R"({
      "look": {"sky": ["#000000", "#000000", "#000000"], "fog": {"color": "#000000", "start": 1, "end": 2},
               "light": {"color": "#ffffff", "intensity": 1, "angles": [0, 0]}, "ambient": "#000000",
               "scenery": {"near": ["#000000"], "far": ["#000000"], "windows": "#000000", "street": "#000000"}},
      "start": [0, 20], "street": {"top": -100, "margin": 0}, "grabPoints": [{"at": [0, 25]}],
      "autoJump": {"from": [180, 0], "to": [195, 40]},
      "finisher": {"at": [200, 0], "floorHeight": 4.5, "floorCount": 5, "multPerFloor": 2,
                   "colors": ["#0000ff", "#00ff00", "#ff0000"]}})");
    std::string error;
    auto course = content::ReadCourse(json, "finisher.json", error);
    ASSERT_TRUE(course) << error;
    engine::Random::InitState(3);
    world = content::BuildCourse(*course, nullptr);
    auto* panelObject = engine::GameObject::Create("panel");
    panelObject->SetActive(false);  // no HUD behind it: it only takes what it is told
    panel = panelObject->AddComponent<Varko::UI::Panels::LevelPanel>();
    core->level = panel;
    world.building->level = panel;
    Steps(1);  // the building builds its floors
    building = world.building;
    ASSERT_EQ(building->Floors().size(), 5u);
  }

  BuildingLevel& Floor(int i) { return *building->Floors()[static_cast<size_t>(i)]; }
  // On the climbable strip, `up` units above the foot of floor `i`.
  Vector3 OnFloor(int i, float up = kFloor * 0.5f) const {
    return {0.0f, static_cast<float>(i) * kFloor + up, kFinisherZ + content::FinisherLayout::kClimbZ};
  }
  BuildingTrap& ActiveTrap(BuildingLevel& floor) {
    for (const auto& trap : floor.traps) {
      if (trap->IsActive()) return *trap;
    }
    ADD_FAILURE() << "no active trap";
    return *floor.traps[0];
  }

  content::CourseWorld world;
  Building* building = nullptr;
  Varko::UI::Panels::LevelPanel* panel = nullptr;
};

TEST_F(FinisherClimbTest, TheAutoJumpTargetLiesInTheFirstFloorsClimbableZone) {
  const Vector3 target = world.autoJump->transform().Position();
  const auto* zone = Floor(0).climbable->GetComponent<engine::BoxCollider>();
  ASSERT_NE(zone, nullptr);
  const engine::PlaneSection s = zone->Section();
  EXPECT_LT(std::fabs(target.z - s.center.x), s.halfExtents.x);
  EXPECT_LT(std::fabs(target.y - s.center.y), s.halfExtents.y);
}

TEST_F(FinisherClimbTest, TheAutoJumpZoneTakesControlOnItsFirstEntryOnly) {
  Stay({0.0f, 10.0f, 185.0f});
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_TRUE(world.autoJump->Used());
  // The climber is carried to the facade and starts climbing on the first floor.
  for (int i = 0; i < 60 && !core->IsClimbing(); ++i) Steps(1);
  ASSERT_TRUE(core->IsClimbing());
  EXPECT_TRUE(core->ControlAllowed());
  EXPECT_EQ(panel->ScoreMultiplier(), 1);
  EXPECT_EQ(building->LastFloor(), &Floor(0));
  // Knocked back into the zone, the climber keeps its control.
  Stay({0.0f, 10.0f, 185.0f});
  EXPECT_TRUE(core->ControlAllowed());
}

TEST_F(FinisherClimbTest, ABigClimberTakenOntoTheWallClimbsOnItsStripAndMeetsEveryFloorAsItShrinks) {
  engine::testkit::TestInput input;
  engine::Runtime::SetInputSource(&input);
  for (int i = 0; i < 22; ++i) core->BananaPicked();  // big, and enough for the roof
  for (const auto& floor : building->Floors()) floor->StopTraps();
  Stay({0.0f, 10.0f, 185.0f});
  for (int i = 0; i < 60 && !core->IsClimbing(); ++i) Steps(1);
  ASSERT_TRUE(core->IsClimbing());
  // Stopped where its body first touched the strip, it is set onto the strip's line.
  EXPECT_NEAR(core->transform().Position().z, kFinisherZ + content::FinisherLayout::kClimbZ, 1e-3f);
  // Held to the roof, spending energy and shrinking: every floor on the way counts.
  const float radiusAtTheFoot = core->transform().LocalScale().x;
  input.Press({270.0f, 480.0f});
  int floorsSeen = 0;
  for (int i = 0; i < 600 && core->ControlAllowed(); ++i) {
    Steps(1);
    for (int f = floorsSeen; f < 5; ++f) floorsSeen = building->LastFloor() == &Floor(f) ? f + 1 : floorsSeen;
  }
  input.Release();
  engine::Runtime::SetInputSource(nullptr);
  EXPECT_LT(core->transform().LocalScale().x, radiusAtTheFoot * 0.9f) << "it shrank on the way";
  EXPECT_EQ(floorsSeen, 5);
  EXPECT_EQ(panel->ScoreMultiplier(), 9);
}

TEST_F(FinisherClimbTest, EveryFloorEnteredSetsItsMultiplierAndSlidingBackLowersIt) {
  Stay(OnFloor(0));
  EXPECT_TRUE(core->IsClimbing());
  EXPECT_EQ(panel->ScoreMultiplier(), 1);
  for (int i = 1; i < 5; ++i) {
    Stay(OnFloor(i));
    EXPECT_EQ(panel->ScoreMultiplier(), 1 + 2 * i);
    EXPECT_EQ(building->LastFloor(), &Floor(i));
    EXPECT_TRUE(Floor(i).IsCleared());
  }
  Stay(OnFloor(3, kFloor * 0.4f));  // slid down from floor 4
  EXPECT_EQ(panel->ScoreMultiplier(), 7);
  EXPECT_EQ(building->LastFloor(), &Floor(3));
}

TEST_F(FinisherClimbTest, ARaisedTrapHurtsOnEntryAndAgainAtItsNextRaise) {
  int dangerous = -1;
  for (int i = 2; i < 5 && dangerous < 0; ++i) {
    if (world_testing::TrapLook(Floor(i)) != "------") dangerous = i;
  }
  ASSERT_GE(dangerous, 0) << "seed 3 makes a dangerous floor";
  // The test raises and lowers the hitbox itself, and keeps the climber off the wall.
  for (const auto& t : Floor(dangerous).traps) t->ownAnim->SetEnabled(false);
  for (const auto& floor : building->Floors()) floor->climbable->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  BuildingTrap& trap = ActiveTrap(Floor(dangerous));
  for (int i = 0; i < 20; ++i) core->BananaPicked();
  trap.animEvents->Action1();  // raised before the climber comes
  const Vector3 reach = trap.transform().TransformPoint({0.0f, 0.0f, 0.5f});
  Stay(reach);
  EXPECT_EQ(core->Energy(), 15.0f);
  Steps(60);
  trap.animEvents->Action2();
  trap.animEvents->Action1();  // within two seconds: absorbed
  EXPECT_EQ(core->Energy(), 15.0f);
  Steps(60);
  trap.animEvents->Action2();
  Steps(5);
  EXPECT_EQ(core->Energy(), 15.0f) << "a lowered trap does not hurt";
  trap.animEvents->Action1();
  EXPECT_EQ(core->Energy(), 10.0f);
  // Gone from the trigger, its raises miss.
  Leave();
  Steps(120);
  trap.animEvents->Action2();
  trap.animEvents->Action1();
  EXPECT_EQ(core->Energy(), 10.0f);
}

TEST_F(FinisherClimbTest, TheRoofEndsTheClimbRisesAndDrawsTheClimberOntoItsAttachPoint) {
  Stay({0.0f, 10.0f, 185.0f});  // through the auto-jump zone, which hands the building's end over
  Stay(OnFloor(4));
  auto* roof = building->Top()->GetComponent<BuildingRoof>();
  ASSERT_NE(roof, nullptr);
  Stay(OnFloor(5, 0.5f));
  EXPECT_FALSE(core->ControlAllowed());
  EXPECT_TRUE(roof->ownAnim->GetBool("Risen"));
  for (const auto& piece : roof->confetti) EXPECT_TRUE(piece->ActiveSelf());
  // The building's end: every trap stops and the last floor's confetti goes off.
  for (const auto& floor : building->Floors()) EXPECT_EQ(world_testing::TrapLook(*floor), "------");
  for (const auto& piece : Floor(4).confetti) EXPECT_TRUE(piece->ActiveSelf());
  Steps(120);
  EXPECT_LT(Vector3::Distance(core->transform().Position(), roof->attachPoint->Position()), 0.2f);
}

}  // namespace
