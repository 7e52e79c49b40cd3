/*
 * Checks that kinematic trigger bodies at rest drop out of the awake count, and that their trigger
 * pairs still begin and end when something changes. Point builds such a body with a logger, Runner
 * a moving ball without one, and the fixture's shared log collects the enter and exit lines. Tests
 * first step until Counts().awakeBodies shows what they expect, then cause a change, step again
 * and read the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;
using physics_support::CountOf;
using physics_support::TriggerLog;

namespace {

// Grab-point-like bodies: kinematic, holding one trigger, standing still along the course.
class SleepingBodyTest : public physics_support::PhysicsTest {
 protected:
  std::vector<std::string> log;

  GameObject* Point(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = Make(name, at, parent);
    AddBody(go, false)->SetIsKinematic(true);
    AddSphere(go, 1.0f, true);
    go->AddComponent<TriggerLog>(&log, name);
    return go;
  }
  // A solid ball that flies along +z at 10 units/s.
  GameObject* Runner(Vector3 at) {
    // The runner gets no TriggerLog, so the lines in the log come from the points alone.
    GameObject* go = Make("runner", at);
    AddBody(go, false)->SetVelocity({0.0f, 0.0f, 10.0f});
    AddSphere(go, 0.5f, false);
    return go;
  }
};

TEST_F(SleepingBodyTest, StillTriggerBodiesLeaveTheStepsAndABodyFlyingThroughStillMeetsThem) {
  for (int i = 0; i < 3; ++i) Point("point" + std::to_string(i), {0.0f, 0.0f, 5.0f + 5.0f * static_cast<float>(i)});
  Step(2);
  EXPECT_EQ(Counts().bodies, 3);
  EXPECT_EQ(Counts().awakeBodies, 0);
  Runner({0.0f, 0.0f, 0.0f});
  Step(100);  // z 0 -> 20: through all three
  // The one awake body is the runner: having been flown through does not keep a point awake.
  EXPECT_EQ(Counts().awakeBodies, 1);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "point" + std::to_string(i);
    EXPECT_EQ(CountOf(log, name + " enter runner"), 1) << name;
    EXPECT_EQ(CountOf(log, name + " exit runner"), 1) << name;
  }
  // Three enters and three exits, so no pair flickered and the points did not report each other.
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(SleepingBodyTest, WhatWakesASleepingBodyAndHowItsPairsComeOut) {
  // A still trigger zone; the sleeping point is taken into it and out again in several ways.
  GameObject* zone = Make("zone", {0.0f, 0.0f, 30.0f});
  // The zone has no body and no logger, so the point's body is the only one counted and its lines
  // are the only ones logged.
  AddBox(zone, {2.0f, 2.0f, 2.0f}, true);
  GameObject* holder = Make("holder", {0.0f, 0.0f, 0.0f});
  GameObject* point = Point("point", {0.0f, 0.0f, 0.0f}, &holder->transform());
  auto* body = point->GetComponent<Rigidbody>();
  Step(2);
  ASSERT_EQ(Counts().awakeBodies, 0);

  struct Move {
    std::string how;
    std::function<void(Vector3)> to;
  };
  // Each way takes a world position. The parent's version subtracts the point's local offset, so
  // the point itself lands on p; this works because the holder is neither turned nor scaled.
  const std::vector<Move> moves = {
      {"its own transform", [&](Vector3 p) { point->transform().SetPosition(p); }},
      {"a parent's transform", [&](Vector3 p) { holder->transform().SetPosition(p - point->transform().LocalPosition()); }},
      {"MovePosition", [&](Vector3 p) { body->MovePosition(p); }},
  };
  // Every round ends with the point back at the origin, outside the zone, which is where the next
  // round has to start.
  for (const Move& m : moves) {
    log.clear();
    m.to({0.0f, 0.0f, 30.0f});
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"point enter zone"}) << m.how;
    Step(3);  // asleep inside: the pair stands, nothing more is heard
    EXPECT_EQ(Counts().awakeBodies, 0) << m.how;
    EXPECT_EQ(log.size(), 1u) << m.how;
    m.to({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(CountOf(log, "point exit zone"), 1) << m.how;
    Step(3);
    EXPECT_EQ(log.size(), 2u) << m.how;
  }
}

TEST_F(SleepingBodyTest, AStaticTriggerMovedOntoASleepingBodyMeetsIt) {
  Point("point", {0.0f, 0.0f, 0.0f});
  GameObject* zone = Make("zone", {0.0f, 0.0f, 30.0f});
  AddBox(zone, {2.0f, 2.0f, 2.0f}, true);
  zone->AddComponent<TriggerLog>(&log, "zone");
  Step(2);
  ASSERT_EQ(Counts().awakeBodies, 0);
  // The zone now spans z -0.5 to 1.5, over the point at 0, which has not moved itself.
  zone->transform().SetPosition({0.0f, 0.0f, 0.5f});
  Step();
  EXPECT_EQ(CountOf(log, "zone enter point"), 1);
  EXPECT_EQ(CountOf(log, "point enter zone"), 1);
  EXPECT_EQ(Counts().awakeBodies, 0);
  zone->transform().SetPosition({0.0f, 0.0f, 30.0f});
  Step();
  EXPECT_EQ(CountOf(log, "zone exit point"), 1);
  EXPECT_EQ(CountOf(log, "point exit zone"), 1);
}

TEST_F(SleepingBodyTest, ALayerMatrixChangeIsSeenBySleepingPairs) {
  GameObject* a = Point("a", {0.0f, 0.0f, 0.0f});
  GameObject* b = Point("b", {0.0f, 0.0f, 0.5f});
  a->SetLayer(20);
  b->SetLayer(21);
  Step(3);
  EXPECT_EQ(CountOf(log, "a enter b"), 1);
  ASSERT_EQ(Counts().awakeBodies, 0);
  // Neither body moves here, so the matrix change alone has to end the pair, and below to start it
  // again.
  Runtime::GetSystem<PhysicsWorld>().Layers().SetTouches(20, 21, false);
  Step();
  EXPECT_EQ(CountOf(log, "a exit b"), 1);
  Runtime::GetSystem<PhysicsWorld>().Layers().SetTouches(20, 21, true);
  Step();
  // The log is not cleared in between: one enter from the start and one from the restored layers.
  EXPECT_EQ(CountOf(log, "a enter b"), 2);
}

TEST_F(SleepingBodyTest, TenTimesAsManyStillBodiesCostTheStepsNothing) {
  // The work of a step, counted in bodies stepped, does not grow with a longer course.
  for (const int points : {20, 200}) {
    SCOPED_TRACE(points);
    // The points hang at y = 5 while the runner flies at y = 0, so it meets none of them and stays
    // the only awake body.
    for (int i = 0; i < points; ++i) Point(std::to_string(i), {0.0f, 5.0f, 3.0f * static_cast<float>(i)});
    Runner({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(Counts().awakeBodies, 1);
    // Empties the world, so the 200 points of the second round are not added to the first 20.
    Runtime::Reset();
  }
}

}  // namespace
