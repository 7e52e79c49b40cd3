/*
 * Checks the finisher building: how floors are stacked, numbered and coloured, how danger is
 * drawn, and what clearing a floor, ending the finisher and stopping a trap do. Buildings come
 * from the fixture's MakeBuilding, and the window and trap looks turn a floor into a string with
 * one character per piece, so that a whole pattern is compared at once. Random draws are seeded to
 * make every run repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/Building.h"
#include "game/world/BuildingClimbable.h"
#include "game/world/BuildingLevel.h"
#include "game/world/BuildingTrap.h"
#include "tests/game/world/FinisherFixture.h"

using namespace Varko::Environment::Finisher;
using engine::Color;
using engine::Vector3;

namespace {

const Color kBlue{0.1f, 0.3f, 1.0f, 1.0f};
const Color kGreen{0.1f, 0.9f, 0.3f, 1.0f};
const Color kRed{1.0f, 0.2f, 0.1f, 1.0f};

class BuildingTest : public world_testing::FinisherFixture {};

TEST_F(BuildingTest, FloorsStackOneFloorHeightApartWithRisingMultipliersAndTheTopAboveTheLast) {
  struct Case {
    int floors;
    int step;
    float floorHeight;
    float scaleY;
    std::vector<int> multipliers;
  };
  const Case cases[] = {
      {5, 2, 4.0f, 1.0f, {1, 3, 5, 7, 9}},
      {5, 2, 3.0f, 2.0f, {1, 3, 5, 7, 9}},
      {3, 1, 4.0f, 1.0f, {1, 2, 3}},
      {4, 0, 2.5f, 1.0f, {1, 1, 1, 1}},
  };
  const Vector3 origin{-6.0f, 2.0f, 140.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.floors) + " floors, step " + std::to_string(c.step));
    Building* building = MakeBuilding(c.floors, c.step, {kBlue}, origin, c.scaleY, c.floorHeight);
    ASSERT_EQ(building->Floors().size(), c.multipliers.size());
    // Floor height is in the building's local units, so its scale stretches the spacing. Height 3
    // at scale 2 gives a rise of 6: from y = 2 the five floors stand at 2, 8, 14, 20 and 26, and
    // the top at 32.
    const float rise = c.floorHeight * c.scaleY;
    for (size_t i = 0; i < c.multipliers.size(); ++i) {
      const BuildingLevel& floor = *building->Floors()[i];
      // The multiplier is 1 + step * index, so step 2 gives 1, 3, 5, 7, 9 and step 0 leaves every
      // floor at 1. The climbable must carry the same number as its floor.
      EXPECT_EQ(floor.OwnMultiplier(), c.multipliers[i]);
      EXPECT_EQ(floor.climbable->OwnMultiplier(), c.multipliers[i]);
      std::string label = "x";
      label += std::to_string(c.multipliers[i]);
      EXPECT_EQ(floor.sideText->text(), label);
      EXPECT_EQ(floor.GetBuilding(), building);
      EXPECT_EQ(floor.transform().Parent(), &building->transform());
      EXPECT_NEAR(floor.transform().Position().y, origin.y + rise * static_cast<float>(i), 1e-4f);
      EXPECT_NEAR(floor.transform().Position().z, origin.z, 1e-4f);
    }
    ASSERT_NE(building->Top(), nullptr);
    EXPECT_EQ(building->Top()->transform().Parent(), &building->transform());
    EXPECT_NEAR(building->Top()->transform().Position().y, origin.y + rise * static_cast<float>(c.floors), 1e-4f);
    // The extra frame lets the destruction take effect before the next case builds at the same
    // place.
    engine::Destroy(&building->gameObject());
    Frames(1);
  }
}

TEST_F(BuildingTest, DangerSkipsTheTwoLowestFloorsNeverFollowsDangerAndTakesOneWholeSide) {
  bool sawDanger[2] = {false, false};  // first side, second side
  bool sawSafeAfterSafe = false;
  // The rules must hold for every draw, so they are checked over 200 seeds of twelve floors each;
  // the flags gather which outcomes came up.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    Building* building = MakeBuilding(12, 1, {kBlue});
    bool previousDangerous = false;
    for (size_t i = 0; i < building->Floors().size(); ++i) {
      const BuildingLevel& floor = *building->Floors()[i];
      const std::string windows = world_testing::WindowLook(floor);
      const std::string traps = world_testing::TrapLook(floor);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", floor " + std::to_string(i) + ": " + windows + " " + traps);
      // A floor counts as dangerous by its windows alone; the traps are then checked against that,
      // so the two cannot disagree unnoticed.
      const bool dangerous = windows != "------";
      if (i < 2 || previousDangerous) {
        EXPECT_FALSE(dangerous);
      }
      if (dangerous) {
        EXPECT_TRUE(windows == "BBB---" || windows == "---BBB");
        EXPECT_EQ(traps, windows == "BBB---" ? "AAA---" : "---AAA");
        sawDanger[windows == "BBB---" ? 0 : 1] = true;
      } else {
        EXPECT_EQ(traps, "------");
        // Only a floor that was free to be dangerous counts here. Without this, a building that
        // made every permitted floor dangerous would pass as well.
        if (i >= 2 && !previousDangerous) sawSafeAfterSafe = true;
      }
      previousDangerous = dangerous;
    }
    engine::Destroy(&building->gameObject());
    Frames(1);
  }
  // Both sides and both outcomes of the draw turn up.
  EXPECT_TRUE(sawDanger[0]);
  EXPECT_TRUE(sawDanger[1]);
  EXPECT_TRUE(sawSafeAfterSafe);
}

TEST_F(BuildingTest, AFloorWithFewerThanSixWindowsAndTrapsStaysSafeWithAWarning) {
  // Must be set before the building is made. It limits the traps too, as the five-character trap
  // look below shows.
  windowsPerFloor = 5;
  Building* building = MakeBuilding(3, 1, {kBlue});
  BuildingLevel& floor = *building->Floors()[2];
  // Asked for directly, because the random draw might leave this floor safe and the warning
  // untested.
  floor.SetDanger();
  EXPECT_EQ(world_testing::WindowLook(floor), "-----");
  EXPECT_EQ(world_testing::TrapLook(floor), "-----");
  EXPECT_TRUE(Logged(engine::LogType::Warning, "six windows and six traps"));
}

TEST_F(BuildingTest, FloorColoursComeFromTheListAndFloorsBeyondItRepeatTheLast) {
  Building* building = MakeBuilding(10, 1, {kBlue, kGreen, kRed});
  const std::vector<Color> expected = {kBlue, kGreen, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(building->Floors()[i]->ClearedColor(), expected[i]) << i;
  // An index outside the list, negative or too large, gives the last colour, and does so without a
  // warning.
  EXPECT_EQ(building->GetFloorColor(-1), kRed);
  EXPECT_EQ(building->GetFloorColor(1), kGreen);
  EXPECT_EQ(building->GetFloorColor(1000), kRed);
  EXPECT_FALSE(Logged(engine::LogType::Warning, "colour"));
}

TEST_F(BuildingTest, AnEmptyColourListGivesBlackWithOneWarning) {
  Building* building = MakeBuilding(3, 1, {});
  for (const auto& floor : building->Floors()) EXPECT_EQ(floor->ClearedColor(), Color::black());
  EXPECT_EQ(building->GetFloorColor(0), Color::black());
  EXPECT_EQ(building->GetFloorColor(-3), Color::black());
  int warnings = 0;
  for (const auto& [type, message] : log_) warnings += type == engine::LogType::Warning && message.find("colour list is empty") != std::string::npos;
  // Three floors and two direct calls all meet the empty list, yet the warning is logged once for
  // the building, not once per lookup.
  EXPECT_EQ(warnings, 1);
}

TEST_F(BuildingTest, AClearedFloorFadesItsPanelFivePercentAStepAndBecomesTheLastFloor) {
  Building* building = MakeBuilding(3, 1, {kBlue, kGreen, kRed});
  BuildingLevel& reached = *building->Floors()[1];
  BuildingLevel& above = *building->Floors()[2];
  reached.Cleared();
  EXPECT_TRUE(reached.IsCleared());
  EXPECT_EQ(building->LastFloor(), &reached);
  Frames(1, 0.021f);  // one physics step
  // One step moves each channel a twentieth of the way from the template's panel colour to the
  // floor's own colour, which for the second floor is green.
  const Color once = Color::Lerp(kTemplatePanel, kGreen, 0.05f);
  EXPECT_NEAR(reached.sideImage->Color().r, once.r, 1e-5f);
  EXPECT_NEAR(reached.sideImage->Color().g, once.g, 1e-5f);
  EXPECT_NEAR(reached.sideImage->Color().b, once.b, 1e-5f);
  Frames(300);
  EXPECT_NEAR(reached.sideImage->Color().g, kGreen.g, 1e-3f);
  // Clearing a floor leaves the one above untouched: it keeps the template colour although its own
  // is red.
  EXPECT_EQ(above.sideImage->Color(), kTemplatePanel);
  EXPECT_FALSE(above.IsCleared());
}

TEST_F(BuildingTest, FinisherEndStopsEveryTrapAndLightsOnlyTheLastFloorsConfetti) {
  engine::Random::InitState(7);
  Building* building = MakeBuilding(8, 1, {kBlue});
  // One trap is switched on by hand on each floor, so that even floors drawn safe have something
  // to stop.
  for (const auto& floor : building->Floors()) floor->traps[0]->SetActive(true);

  // With no last floor there is no confetti to light, but the traps must stop all the same.
  building->FinisherEnd();  // no floor reached yet
  for (const auto& floor : building->Floors()) {
    EXPECT_EQ(world_testing::TrapLook(*floor), "------");
    for (const auto& piece : floor->confetti) EXPECT_FALSE(piece->ActiveSelf());
  }

  building->Floors()[4]->Cleared();
  // The last floor is the one cleared most recently, not the highest: after index 4 and then 3,
  // only index 3 may light up.
  building->Floors()[3]->Cleared();  // slid back down
  building->FinisherEnd();
  for (size_t i = 0; i < building->Floors().size(); ++i) {
    for (const auto& piece : building->Floors()[i]->confetti) EXPECT_EQ(piece->ActiveSelf(), i == 3) << i;
  }
}

TEST_F(BuildingTest, ATrapsHitboxFollowsItsAttackEventsAndAStoppedTrapLowersIt) {
  Building* building = MakeBuilding(1, 1, {kBlue});
  BuildingTrap& trap = *building->Floors()[0]->traps[4];
  // The relay's events are fired by hand first, which tests the link to the hitbox apart from the
  // animation's timing.
  trap.animEvents->Action1();
  EXPECT_TRUE(trap.HitboxRaised());
  trap.animEvents->Action2();
  EXPECT_FALSE(trap.HitboxRaised());

  // The attack animation raises it a quarter into its loop and lowers it at three quarters.
  trap.SetActive(true);
  Frames(1);
  Frames(18);  // ~0.32 s into the attack
  EXPECT_TRUE(trap.HitboxRaised());
  trap.SetActive(false);  // stopped mid-attack: back to idle lowers the hitbox
  Frames(1);
  EXPECT_FALSE(trap.HitboxRaised());
  // Two more seconds of frames would show a raise if the attack loop were still running behind the
  // idle state.
  Frames(120);
  EXPECT_FALSE(trap.HitboxRaised());
}

TEST_F(BuildingTest, ADestroyedTrapNoLongerHearsItsRelay) {
  Building* building = MakeBuilding(1, 1, {kBlue});
  BuildingTrap* trap = building->Floors()[0]->traps[0].Get();
  // Fetched while the trap still exists. Only the trap component is destroyed, so the relay lives
  // on and can be fired afterwards.
  TAK::Common::AnimStopAction* relay = trap->animEvents.Get();
  engine::Destroy(trap);
  Frames(1);
  relay->Action1();
  relay->Action2();
  // A count of zero shows that the trap removed its own handlers; one left behind would be called
  // on a destroyed object.
  EXPECT_EQ(relay->OnAnimAction1.Count(), 0u);
  EXPECT_EQ(relay->OnAnimAction2.Count(), 0u);
}

}  // namespace
