/*
 * Exercises the choice of a grab point on one side of the climber, with real trigger physics
 * around it. Points are placed, stepping lets the box take them in, MakeTarget chooses for a side,
 * and the result is read in one of three ways: by taking the target, by asking whether it is
 * damaging, or from the marker's animator. Taking the target empties the choice, so a test that
 * has to look more than once chooses again or uses one of the other two readings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/templates/GrabPointTemplate.h"
#include "content/templates/TrackerBox.h"
#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Grabbable.h"
#include "game/player/PlayerTargetTracker.h"
#include "tests/game/player/PhysicsStepFixture.h"

using engine::GameObject;
using engine::Vector3;
using Varko::Environment::Grabbable;
using Varko::Player::PlayerTargetTracker;

namespace {

// A climber at the origin with the game's tracker box, and grab points from the game's templates.
class TrackerWorld : public player_testing::PhysicsStepFixture {
 protected:
  GameObject* climber = nullptr;
  PlayerTargetTracker* tracker = nullptr;
  // In order of creation; the indices that TakeTarget returns and the cases expect refer to this
  // order.
  std::vector<Grabbable*> points;

  void SetUp() override {
    PhysicsStepFixture::SetUp();
    climber = MakeClimber();
    tracker = content::AddTrackerBox(*climber);
  }

  Grabbable* Point(Vector3 at, const char* path = content::kGrabPointTemplate) {
    GameObject* o = engine::Instantiate(engine::Resources::LoadTemplate(path), at, engine::Quaternion::identity());
    points.push_back(o->GetComponent<Grabbable>());
    return points.back();
  }
  static bool Marked(const Grabbable* g) { return g->animIndicator->GetBool("Appear"); }
  // The index of the handed-over target among `points`, -1 for none.
  int TakeTarget() {
    // GetTarget hands the target over and leaves the tracker without one, so it is called once
    // here and its result kept for the whole search.
    engine::Transform* t = tracker->GetTarget();
    for (size_t i = 0; i < points.size(); ++i) {
      if (t == &points[i]->transform()) return static_cast<int>(i);
    }
    // A target that is none of the points gives -2, so it can't pass for "none" in a test that
    // expects -1.
    return t ? -2 : -1;
  }
};

struct ChoiceCase {
  std::string name;
  std::vector<Vector3> points;  // made in this order, so they enter in this order
  bool checkingRight;
  int chosen;  // index into points, -1 for none
};

class TrackerChoice : public TrackerWorld, public ::testing::WithParamInterface<ChoiceCase> {};

// The step between placing and choosing is what brings the points into the tracker; MakeTarget
// picks only among those already taken in.
TEST_P(TrackerChoice, PicksTheNearestPointStrictlyAheadAndTheEarlierOfEquals) {
  const ChoiceCase& c = GetParam();
  for (Vector3 p : c.points) Point(p);
  Steps(1);
  tracker->MakeTarget(c.checkingRight);
  EXPECT_EQ(TakeTarget(), c.chosen);
}

// With the climber at the origin, {0, 0, 4} is 4 away and {0, 9, 1} about 9.06, so the first wins
// although the second is closer along z. {0, 3, 4} and {0, -3, 4} are both exactly 5 away, which
// leaves only the order of entry to decide; swapping them shows that the sign of y plays no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerChoice,
    ::testing::Values(
        ChoiceCase{"NearestAheadToTheRight", {{0, 3, 6}, {0, 2, 3}, {0, 1, -2}}, true, 1},
        ChoiceCase{"NearestAheadToTheLeft", {{0, 3, 6}, {0, 2, 3}, {0, 1, -2}, {0, 5, -6}}, false, 2},
        ChoiceCase{"DistanceIsMeasuredInSpaceNotAlongZ", {{0, 0, 4}, {0, 9, 1}}, true, 0},
        ChoiceCase{"LevelInZIsNeverAheadToTheRight", {{0, 3, 0}, {0, -4, 0}}, true, -1},
        ChoiceCase{"LevelInZIsNeverAheadToTheLeft", {{0, 3, 0}}, false, -1},
        ChoiceCase{"NothingAhead", {{0, 2, -3}, {0, 0, -8}}, true, -1},
        ChoiceCase{"EquallyNearTheEarlierEntryWins", {{0, 3, 4}, {0, -3, 4}}, true, 0},
        ChoiceCase{"EquallyNearTheEarlierEntryWinsInEitherOrder", {{0, -3, 4}, {0, 3, 4}, {0, 0, 9}}, true, 0},
        // The controller asks with the sign of the z velocity, and the sign of 0 is +1.
        ChoiceCase{"AtRestTheClimberLooksRight", {{0, 0, -2}, {0, 0, 5}}, engine::Mathf::Sign(0.0f) > 0, 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// Without a physics step no trigger message can report the point, so the tracker has to find what
// already overlaps its box by itself. The second choice shows that handing a target over doesn't
// drop the point from those tracked.
TEST_F(TrackerWorld, PointsInsideTheBoxAtTheFirstFrameAreTrackedWithoutATriggerEvent) {
  Point({0, 4, 5});
  Point({0, 0, 40});  // far outside the box
  engine::Time::SetTimeScale(0.0f);  // the first frame starts everything but runs no physics step
  Steps(1);
  tracker->MakeTarget(true);
  EXPECT_EQ(TakeTarget(), 0);
  tracker->MakeTarget(true);
  EXPECT_EQ(TakeTarget(), 0) << "chosen again by the next choice";
}

// The point is thorny so that GetTargetDamaging can tell whether it is chosen without taking it,
// as GetTarget would. The climber carries the box along: from z 33 the point at 40 is 7 ahead and
// inside, from z -20 it is 60 ahead and outside.
TEST_F(TrackerWorld, PointsEnterAndLeaveWithTheBoxAndALeaverStaysChosenUntilTheNextChoice) {
  Point({0, 0, 40}, content::kThornyGrabPointTemplate);
  Steps(1);
  tracker->MakeTarget(true);
  EXPECT_FALSE(tracker->GetTargetDamaging());

  climber->transform().SetPosition({0, 0, 33});
  Steps(1);
  tracker->MakeTarget(true);
  EXPECT_TRUE(tracker->GetTargetDamaging()) << "entered the box";

  climber->transform().SetPosition({0, 0, -20});
  Steps(1);
  EXPECT_TRUE(tracker->GetTargetDamaging()) << "left the box, still chosen";
  tracker->MakeTarget(true);
  EXPECT_FALSE(tracker->GetTargetDamaging());
}

// Both points end up 5 away from the climber. The one made first starts at z 60, outside the box,
// and moves in a step later, so index 1 wins by entry and not by creation.
TEST_F(TrackerWorld, OfEquallyNearPointsTheOneThatEnteredFirstWinsWhicheverWasMadeFirst) {
  Grabbable* madeFirst = Point({0, 0, 60});
  Point({0, 3, 4});
  Steps(1);
  madeFirst->transform().SetPosition({0, -3, 4});  // enters the box after the other one
  Steps(1);
  tracker->MakeTarget(true);
  EXPECT_EQ(TakeTarget(), 1);
}

// The point stays at z 60, out of the box's reach, so only the direct calls below enter and leave
// it. Were it stored twice, the single exit would leave one copy behind, and MakeTarget would
// choose it as the only point ahead.
TEST_F(TrackerWorld, AnEntryTwiceWithoutLeavingCountsOnce) {
  Grabbable* g = Point({0, 0, 60});
  Steps(1);
  engine::Collider* collider = g->GetComponent<engine::SphereCollider>();
  tracker->OnTriggerEnter(*collider);
  tracker->OnTriggerEnter(*collider);
  tracker->OnTriggerExit(*collider);
  tracker->MakeTarget(true);
  EXPECT_EQ(TakeTarget(), -1);
}

// The tracker looks for the Grabbable on the body a collider is attached to. The child's collider
// belongs to the carrier's body, which has no Grabbable, and the loose one has no body. All three
// get the grab point layer and the carrier and the loose one lie close ahead, so neither layer nor
// distance explains the missing target.
TEST_F(TrackerWorld, OnlyACollidersBodyWithAGrabbableMakesAGrabPoint) {
  // A Grabbable on a child whose collider belongs to the parent's body.
  GameObject* carrier = GameObject::Create("carrier");
  carrier->transform().SetPosition({0, 0, 3});
  carrier->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  GameObject* child = GameObject::Create("child", &carrier->transform());
  child->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  child->AddComponent<Grabbable>();
  // A Grabbable beside a collider with no body at all.
  GameObject* loose = GameObject::Create("loose");
  loose->transform().SetPosition({0, 0, 4});
  loose->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
  loose->AddComponent<Grabbable>();
  for (GameObject* o : {carrier, child, loose}) o->SetLayer(content::PhysicsLayers::Grabbable);

  Steps(2);
  tracker->MakeTarget(true);
  EXPECT_EQ(tracker->GetTarget(), nullptr);
}

// Each change of choice has to move the mark from the old point to the new one. Turning painting
// off clears the mark but not the choice: the right point, chosen meanwhile, is marked as soon as
// painting is on again, and loses the mark when it is handed over.
TEST_F(TrackerWorld, TheMarkerFollowsTheChoiceOnlyWhilePaintingIsOn) {
  Grabbable* right = Point({0, 2, 5});
  Grabbable* left = Point({0, 2, -5});
  Steps(1);
  tracker->MakeTarget(true);
  EXPECT_FALSE(Marked(right)) << "painting starts off";
  tracker->PaintTargets(true);
  EXPECT_TRUE(Marked(right)) << "enabling marks the main target at once";

  tracker->MakeTarget(false);
  EXPECT_FALSE(Marked(right));
  EXPECT_TRUE(Marked(left));

  tracker->PaintTargets(false);  // a shot is out
  tracker->MakeTarget(true);
  EXPECT_FALSE(Marked(left));
  EXPECT_FALSE(Marked(right)) << "chosen while a shot is out: not marked";

  tracker->PaintTargets(true);
  EXPECT_TRUE(Marked(right));
  EXPECT_EQ(tracker->GetTarget(), &right->transform());
  EXPECT_FALSE(Marked(right)) << "the point being shot at is never marked";
  EXPECT_EQ(tracker->GetTarget(), nullptr);
  EXPECT_FALSE(tracker->GetTargetDamaging());
}

TEST_F(TrackerWorld, TheTargetIsDamagingExactlyWhenItIsThorny) {
  Point({0, 0, 5});
  Point({0, 0, -5}, content::kThornyGrabPointTemplate);
  Steps(1);
  EXPECT_FALSE(tracker->GetTargetDamaging()) << "no target";
  tracker->MakeTarget(true);
  EXPECT_FALSE(tracker->GetTargetDamaging());
  tracker->MakeTarget(false);
  EXPECT_TRUE(tracker->GetTargetDamaging());
}

// The second check makes sure the climber really kept its 50 degree turn; otherwise an upright box
// would prove nothing.
TEST_F(TrackerWorld, TheBoxStaysUprightWhileTheBodyTurns) {
  climber->transform().SetRotation(engine::Quaternion::Euler(50, 0, 0));
  Steps(1);
  EXPECT_LT(engine::Quaternion::Angle(tracker->transform().Rotation(), engine::Quaternion::identity()), 0.01f);
  EXPECT_GT(engine::Quaternion::Angle(climber->transform().Rotation(), engine::Quaternion::identity()), 49.0f);
}

TEST_F(TrackerWorld, TheBoxKeepsItsWorldSizeWhateverTheClimbersSizeAndCoversTheViewAhead) {
  // Seen from the camera: 13 units either way along the course and about 22 up and down are in
  // view; the climber's size (1.1 to 1.9 with energy) changes none of it.
  Point({0, 20, 5});   // high above, plainly on screen
  Point({0, 0, 18});   // beyond what the view shows ahead at speed
  // The high point is about 20.6 away and the far one 18, so the far one would win if the box
  // reached it. Getting index 0 therefore shows both that the box reaches up to y 20 and that it
  // ends before z 18. Each round can choose the same point again because taking it leaves it
  // tracked.
  for (const float scale : {1.0f, 1.1f, 1.9f}) {
    climber->transform().SetLocalScale(Vector3::one() * scale);
    Steps(2);
    const Vector3 size = tracker->transform().LossyScale();
    EXPECT_NEAR(size.y, tracker->worldSize.y, 1e-3f) << scale;
    EXPECT_NEAR(size.z, tracker->worldSize.z, 1e-3f) << scale;
    EXPECT_GE(tracker->worldSize.y * 0.5f, 20.0f);
    EXPECT_LE(tracker->worldSize.z * 0.5f, 13.5f);
    tracker->MakeTarget(true);
    EXPECT_EQ(TakeTarget(), 0) << scale;
  }
}

}  // namespace
