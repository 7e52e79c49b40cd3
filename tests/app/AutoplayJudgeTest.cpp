/*
 * Builds a still picture of a climber, with its motion, grab points, hazards and finisher, and
 * checks what an AutoplayJudge made from it decides. The cases go from choosing a target, through
 * the worth of a shot and the moment to fire it, to letting go of a held swing and flying on to
 * the finisher. A climber's picture is filled in before its judge is made, and one that moves gets
 * a new judge at each step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AutoplayJudge.h"
#include "tests/app/SeenClimberFixture.h"

namespace {

using app::AutoplayJudge;
using app::SeenBox;
using app::SeenClimber;
using app::SeenGrabPoint;
using engine::Vector3;

constexpr float kDeg = 3.14159265f / 180.0f;

SeenClimber Climber(Vector3 at, Vector3 velocity) { return autoplay_testing::FlyingClimber(at, velocity); }
// Takes z before y: `Point(12, 20)` lies 12 along the course and 20 up, at x 0.
SeenGrabPoint Point(float z, float y, bool thorny = false) { return {{0.0f, y, z}, thorny, false}; }

// Held on `anchor` by a rope of `length`, `angle` degrees past the bottom on the far side (+z),
// moving along the swing at `speed`.
SeenClimber Swinging(Vector3 anchor, float length, float angle, float speed) {
  // The velocity is perpendicular to the rope. For anchor y 22, z 10, length 8, angle 45 and speed
  // 20, the climber is at about y 16.3, z 15.7, moving 14.1 up and 14.1 forward.
  const float a = angle * kDeg;
  SeenClimber c = Climber({0.0f, anchor.y - std::cos(a) * length, anchor.z + std::sin(a) * length},
                          {0.0f, std::sin(a) * speed, std::cos(a) * speed});
  c.hook = SeenClimber::Hook::Held;
  c.hookTarget = anchor;
  c.ropeLength = length;
  return c;
}

TEST(AutoplayJudge, AimsWhereTheTrackerWouldNearestStrictlyAheadAndWithinReach) {
  struct Case {
    const char* what;
    Vector3 velocity;
    std::vector<SeenGrabPoint> points;
    float expectedZ;  // NAN: none
  };
  // In the first and third cases the wrong point would win by list order or plain distance: the
  // farther point is listed first, or the one behind is nearer.
  const Case cases[] = {
      {"the nearer of two ahead", {0, 0, 10}, {Point(12, 20), Point(6, 20)}, 6.0f},
      {"travelling left, the one on the left", {0, 0, -10}, {Point(6, 20), Point(-7, 20)}, -7.0f},
      {"at rest, to the right", {0, 0, 0}, {Point(-3, 20), Point(9, 20)}, 9.0f},
      {"level with the climber is not ahead", {0, 0, 10}, {Point(0, 20)}, NAN},
      {"out of the tracker's reach", {0, 0, 10}, {Point(20, 20)}, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeenClimber seen = Climber({0, 18, 0}, c.velocity);
    seen.grabPoints = c.points;
    const auto target = AutoplayJudge(seen).TargetFrom({seen.position, seen.velocity});
    // NaN equals nothing, itself included, so "no target" has to be asked with isnan.
    if (std::isnan(c.expectedZ)) {
      EXPECT_FALSE(target);
    } else {
      ASSERT_TRUE(target);
      EXPECT_FLOAT_EQ(target->at.z, c.expectedZ);
    }
  }
}

TEST(AutoplayJudge, AShotIsWorthNothingAtThornsOrWhenItsSwingRunsIntoHarm) {
  struct Case {
    const char* what;
    SeenGrabPoint point;
    std::vector<SeenBox> hazards;
    float streetTop;
    bool worthIt;
  };
  // A straight rope from y 17, z 0 to the point at y 22, z 7 is about 8.6 long, so its lowest
  // reach is near y 13.4. That is just under the ball's top at 13.5 and only 0.4 above the raised
  // street.
  const Case cases[] = {
      {"a clear swing", Point(7, 22), {}, 0.0f, true},
      {"thorns", Point(7, 22, true), {}, 0.0f, false},
      {"a spiked ball where the swing bottoms out", Point(7, 22), {{6.0f, 11.5f, 8.0f, 13.5f}}, 0.0f, false},
      {"a street so high the swing reaches it", Point(7, 22), {}, 13.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeenClimber seen = Climber({0, 17, 0}, {0, 0, 8});
    seen.grabPoints = {c.point};
    seen.hazards = c.hazards;
    // The street spans far more than the swing along z, so only its top decides a case.
    seen.deathZones = {{-100.0f, -50.0f, 400.0f, c.streetTop}};
    const float value = AutoplayJudge(seen).ShotValue({seen.position, seen.velocity});
    if (c.worthIt) {
      EXPECT_GT(value, 0.0f);
    } else {
      EXPECT_EQ(value, 0.0f);
      EXPECT_FALSE(AutoplayJudge(seen).ShouldFire());
    }
  }
}

TEST(AutoplayJudge, InFlightItWaitsForTheBestMomentAndTakesItBeforePassingThePoint) {
  SeenClimber seen = Climber({0, 14, 0}, {0, 3, 16});
  seen.grabPoints = {Point(13, 20)};
  AutoplayJudge::Motion m{seen.position, seen.velocity};
  const float first = AutoplayJudge(seen).ShotValue(m);
  ASSERT_GT(first, 0.0f);
  EXPECT_FALSE(AutoplayJudge(seen).ShouldFire()) << "a nearer shot is coming";
  bool fired = false;
  // The bound turns a judge that never fires into a failed assertion instead of an endless loop.
  for (int step = 0; step < 100 && !fired; ++step) {
    m = AutoplayJudge(seen).Fly(m);
    seen.position = m.position;
    seen.velocity = m.velocity;
    fired = AutoplayJudge(seen).ShouldFire();
  }
  ASSERT_TRUE(fired);
  EXPECT_LT(seen.position.z, 13.0f);
  // Compares the value at the moment of firing with the one at the start, so the wait must have
  // gained something.
  EXPECT_GT(AutoplayJudge(seen).ShotValue(m), first);
}

TEST(AutoplayJudge, LetsGoWhenTheFlightCarriesItToTheNextShotAndNotBefore) {
  const Vector3 anchor{0.0f, 22.0f, 10.0f};
  struct Case {
    const char* what;
    float angle;  // past the bottom, on the far side
    float speed;
    std::vector<SeenGrabPoint> ahead;
    bool letGo;
  };
  const Case cases[] = {
      {"rising fast with a grab point in reach", 45.0f, 20.0f, {Point(24, 23)}, true},
      {"nothing further on to fly to", 45.0f, 20.0f, {}, false},
      {"swinging back", 20.0f, -12.0f, {Point(24, 23)}, false},
      {"only a thorny point further on", 45.0f, 20.0f, {Point(24, 23, true)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeenClimber seen = Swinging(anchor, 8.0f, c.angle, c.speed);
    seen.grabPoints = c.ahead;
    // The held point is seen too, as in play. With nothing else in the list it must not count as
    // the next shot.
    seen.grabPoints.push_back({anchor, false, false});
    EXPECT_EQ(AutoplayJudge(seen).ShouldRelease(), c.letGo);
  }
}

TEST(AutoplayJudge, PastTheLastGrabPointItFliesOnToTheFinisherAndFiresNoMore) {
  const Vector3 anchor{0.0f, 22.0f, 10.0f};
  SeenClimber seen = Swinging(anchor, 8.0f, 45.0f, 20.0f);
  seen.grabPoints = {{anchor, false, false}};
  // The near side is at z 24, about 8.3 ahead of a climber who leaves the rope at z 15.7 moving
  // 14.1 forward.
  seen.finisher = SeenBox{24.0f, 0.0f, 36.0f, 80.0f};
  seen.finisherFoot = {0.0f, 11.0f, 40.0f};
  const AutoplayJudge judge(seen);
  EXPECT_GT(judge.ReachesFinisher({seen.position, seen.velocity}), 0.0f);
  EXPECT_TRUE(judge.ShouldRelease());

  // Flying there, a grab point passed on the way is not worth a shot.
  SeenClimber flying = Climber({0, 18, 18}, {0, 6, 18});
  // This point is ahead and about 9.2 away, without thorns, so it is the finisher that makes the
  // shot not worth taking.
  flying.grabPoints = {Point(25, 24)};
  flying.finisher = seen.finisher;
  flying.finisherFoot = seen.finisherFoot;
  EXPECT_FALSE(AutoplayJudge(flying).ShouldFire());
}

}  // namespace
