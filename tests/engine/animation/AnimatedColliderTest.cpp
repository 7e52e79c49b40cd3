/*
 * Lets an Animator on a parent object move a child's trigger box and counts how often the box
 * enters and leaves a climber that stands at the far end of the swing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "tests/engine/physics/PhysicsSupport.h"

using namespace engine;
using physics_support::CountOf;
using physics_support::TriggerLog;

namespace {

class AnimatedColliderTest : public physics_support::PhysicsTest {};

// A static trigger (a trap's hitbox) that its animation swings out and back.
TEST_F(AnimatedColliderTest, AStaticColliderMovedByItsAnimationIsFollowed) {
  std::string error;
  auto controller = AnimatorController::Parse(nlohmann::ordered_json::parse(R"({
    "states": {"Attack": {"duration": 0.4, "loop": true, "tracks": [
      {"path": "Blade", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.2, [0, 0, 3]], [0.4, [0, 0, 0]]]}]}}})"),
                                                "trap", error);
  ASSERT_NE(controller, nullptr) << error;
  std::vector<std::string> log;
  GameObject* trap = Make("trap", {0.0f, 0.0f, 0.0f});
  // The track's path "Blade" names this child. The blade is given a collider but no body, so its
  // animation alone moves it, from z 0 to 3 and back in each 0.4 s loop.
  GameObject* blade = Make("Blade", {}, &trap->transform());
  AddBox(blade, {1.0f, 1.0f, 1.0f}, true);
  blade->AddComponent<TriggerLog>(&log, "blade");
  trap->AddComponent<Animator>()->SetController(controller);

  // At z 3 the climber meets the blade's farthest point, and the blade is clear of it again at z
  // 0.
  GameObject* climber = Make("climber", {0.0f, 0.0f, 3.0f});
  AddBody(climber, false);
  AddSphere(climber, 0.5f, false);
  Step(40);  // 0.8 s: two swings
  EXPECT_EQ(CountOf(log, "blade enter climber"), 2);
  EXPECT_EQ(CountOf(log, "blade exit climber"), 2);
}

}  // namespace
