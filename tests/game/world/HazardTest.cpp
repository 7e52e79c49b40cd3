/*
 * Checks what damage obstacles and death zones do to the climber. Each test places a hazard, sets
 * up the climber's energy or state, moves the climber into contact, and then reads the outcome
 * from the core and the body. A damage obstacle throws the climber and takes energy, whereas a
 * death zone kills whatever the energy, invulnerability or climbing state.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerHook.h"
#include "support/VectorNear.h"
#include "tests/game/world/CourseObjectsFixture.h"

using content::CourseObstacle;
using engine::Vector3;

namespace {

class HazardTest : public world_testing::CourseObjectsFixture {
 protected:
  // Energy is gained the way play gives it, one point per banana, so GiveEnergy(12) after a
  // restart means 12 energy.
  void GiveEnergy(int bananas) {
    for (int i = 0; i < bananas; ++i) core->BananaPicked();
  }
  // An ordinary hit also grants invulnerability, so a positive value proves nothing; death is told
  // apart by a value above 999 together with lost control.
  bool Dead() const { return !core->ControlAllowed() && core->Invulnerability() > 999.0f; }
};

// Obstacle centres are given as {z, y}, while the climber is an {x, y, z} vector. A climber at z
// 99.5 beside a beam centred on z 100 is on its left, so away is -1 and the expected velocity is
// 36 up and -9 along z.
TEST_F(HazardTest, ADamageObjectThrowsTheClimberUpAndAwayFromItself) {
  struct Case {
    const char* where;
    CourseObstacle obstacle;
    Vector3 climber;
    float away;
  };
  // Beams and balls, with the climber on their left, right, and level with them (pushed to +z).
  const Case cases[] = {
      {"beam, climber left", {CourseObstacle::Kind::Beam, {100.0f, 20.0f}, {2.0f, 4.0f}}, {0.0f, 20.0f, 99.5f}, -1.0f},
      {"beam, climber right", {CourseObstacle::Kind::Beam, {100.0f, 20.0f}, {2.0f, 4.0f}}, {0.0f, 20.0f, 100.5f}, 1.0f},
      {"beam, climber above", {CourseObstacle::Kind::Beam, {100.0f, 20.0f}, {2.0f, 4.0f}}, {0.0f, 21.5f, 100.0f}, 1.0f},
      {"ball, climber below", {CourseObstacle::Kind::Ball, {100.0f, 20.0f}, {2.0f, 2.0f}}, {0.0f, 19.2f, 100.0f}, 1.0f},
      {"ball, climber left", {CourseObstacle::Kind::Ball, {100.0f, 20.0f}, {2.0f, 2.0f}}, {0.0f, 20.0f, 99.2f}, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Energy and invulnerability left from the previous case would spoil the exact numbers below.
    Restart();
    Obstacle(c.obstacle);
    GiveEnergy(12);
    Stay(c.climber);
    testing_support::ExpectNear(body->Velocity(), Vector3{0.0f, 36.0f, 9.0f * c.away});
    // One hit costs 5 energy: 12 - 5 = 7.
    EXPECT_EQ(core->Energy(), 7.0f);
  }
}

// With 4 energy a hit costing 5 stops at 0 and the climber survives; it takes another hit at 0 to
// kill.
TEST_F(HazardTest, ADamageObjectCostsEnergyAndKillsAtNone) {
  Obstacle({CourseObstacle::Kind::Ball, {100.0f, 20.0f}, {2.0f, 2.0f}});
  GiveEnergy(4);
  Stay({0.0f, 20.0f, 99.5f});
  EXPECT_EQ(core->Energy(), 0.0f);
  EXPECT_FALSE(Dead());
  Leave();
  // The first hit leaves the climber invulnerable for a while, so time must pass before the second
  // touch can count.
  Steps(110);
  Stay({0.0f, 20.0f, 99.5f});
  EXPECT_TRUE(Dead());
}

TEST_F(HazardTest, ADeathZoneKillsAtAnyEnergyAndThroughInvulnerability) {
  DeathZone({{90.0f, -50.0f}, {110.0f, 0.0f}});
  GiveEnergy(12);
  // Hurting the climber first makes it invulnerable, and the two asserts prove it is protected but
  // still alive when it enters the zone.
  core->Hurt({0.0f, 1.0f, 0.0f});
  ASSERT_GT(core->Invulnerability(), 0.0f);
  ASSERT_FALSE(Dead());
  Stay({0.0f, -1.0f, 100.0f});
  EXPECT_TRUE(Dead());
  // Death in the zone leaves the body at rest, unlike the throw a damage obstacle gives.
  testing_support::ExpectNear(body->Velocity(), Vector3::zero());
}

TEST_F(HazardTest, ADeathZoneKillsDuringTheClimbToo) {
  DeathZone({{90.0f, -50.0f}, {110.0f, 0.0f}});
  core->StartClimbing();
  ASSERT_TRUE(core->IsClimbing());
  Stay({0.0f, -1.0f, 100.0f});
  EXPECT_TRUE(Dead());
}

}  // namespace
